// Edit > Undo and Redo: the text box's own typing first, then whole changes
// of the document, one step at a time, as the workspace records them.

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextDocument>

#include "window/mainU.h"
#include "workspace/display.h"

namespace korvat {
namespace {

// Lets the window's Undo and Redo shortcuts pass the text box, which would
// otherwise take Ctrl+Z for its own undo even with nothing left to undo.
class UndoKeysPastTextBox final : public QObject {
  public:
    UndoKeysPastTextBox(QAction* undo, QAction* redo, QObject* parent)
        : QObject(parent), undo_(undo), redo_(redo) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (pressed != undo_->shortcut() && pressed != redo_->shortcut()) return false;
        event->ignore();  // not the box's: the shortcut goes to the window
        return true;
    }

  private:
    QAction* undo_;
    QAction* redo_;
};

// Whether the box holds typing that showing the entry afresh would drop: the
// save prompt also follows changes the record keeps (a delete), which a
// step loses nothing of.
bool HoldsTyping(const Workspace& work, int tableRow, int entryRow, const std::string& box) {
    const auto shown = ShownText(work, tableRow, entryRow);
    return shown && *shown != box;
}

}  // namespace

bool TmainF::ConfirmLeavingTypingForStep() {
    if (Label1->text() != kSavePrompt ||
        !HoldsTyping(work_, shown_table_row_, shown_entry_row_, RichEdit1Bytes()))
        return true;
    return ConfirmLeavingTypedText();
}

void TmainF::BuildUndoItems(QMenu* edit) {
    Undo1 = AddMenuItem(edit, "Undo1", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                        &TmainF::Undo1Click);
    Redo1 = AddMenuItem(edit, "Redo1", QStringLiteral("Re&do"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                        &TmainF::Redo1Click);
    edit->addSeparator();
    RichEdit1->installEventFilter(new UndoKeysPastTextBox(Undo1, Redo1, this));
}

void TmainF::Undo1Click() {
    if (RichEdit1->document()->isUndoAvailable()) {
        RichEdit1->undo();
        // The box's history starts where its text was shown or stored last:
        // with all the typing undone, nothing is left unsaved.
        if (!RichEdit1->document()->isUndoAvailable()) SetLabel1(QString());
        return;
    }
    if (!work_.HasFile() || !work_.CanUndo() || !ConfirmLeavingTypingForStep()) return;
    ShowWait();
    ShowAfterStep(work_.Undo());
}

void TmainF::Redo1Click() {
    if (RichEdit1->document()->isRedoAvailable()) {
        RichEdit1->redo();
        return;
    }
    if (!work_.HasFile() || !work_.CanRedo() || !ConfirmLeavingTypingForStep()) return;
    ShowWait();
    ShowAfterStep(work_.Redo());
}

void TmainF::ShowAfterStep(const std::optional<RowRef>& row) {
    const RowRef at = row.value_or(RowRef{ListBox1->ItemIndex(), ListBox2->ItemIndex()});
    Busy = true;
    ShowRows(std::max(at.TableRow, 0), at.EntryRow);
    // A step of an update takes the original beside with it.
    if (RichEdit2->isVisibleTo(this) != work_.HasOriginal()) ShowOriginalLayout();
    ShowStateChange();
    ShowNameOfSelectedEntry();
    SetLabel1(QString());
    Busy = false;
}

}  // namespace korvat
