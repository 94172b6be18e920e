// Finding and reusing translations in the window: the filter over the entry
// list, the results panel of Find All and "All tables", the suggestions under
// the original's pane and Fill Identical.

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <new>

#include "window/entry_filter_bar.h"
#include "window/find_dialog.h"
#include "window/glossary_marks.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"
#include "window/results_panel.h"
#include "window/suggestions_pane.h"
#include "workspace/entry_filter.h"
#include "workspace/find_commands.h"
#include "workspace/suggestions.h"

namespace korvat {

// Creates the controls and connects their signals. RichEdit2, Panel1 and Client must already
// exist, since the new objects are built on them.
void TmainF::BuildReuseControls() {
    FilterBar = new EntryFilterBar(Panel1);
    connect(FilterBar, &EntryFilterBar::changed, this,
            [this] { RunCommand(&TmainF::EntryFilterChanged); });
    connect(FilterBar, &EntryFilterBar::allTablesRequested, this,
            [this] { RunCommand(&TmainF::FilterAllTablesClick); });

    Results = new ResultsPanel(this);
    Results->resize(640, 240);
    Results->hide();
    connect(Results, &ResultsPanel::chosen, this, [this](const RowRef& row) {
        // RunCommand takes a member function without arguments, so the chosen row travels to
        // ResultChosen through chosen_result_ and must be stored before the call.
        chosen_result_ = row;
        RunCommand(&TmainF::ResultChosen);
    });

    GlossaryUnderline = new GlossaryMarks(*RichEdit2);
    Suggestions = new SuggestionsPane(Client);
    Suggestions->hide();
    connect(Suggestions, &SuggestionsPane::chosen, this, &TmainF::InsertSuggestion);
    // Polls every 50 ms while the memory is not ready. ShowSuggestions starts this timer and also
    // stops it, so a tick that finds the memory ready is the last one.
    MemoryWait = new QTimer(this);
    MemoryWait->setInterval(50);
    connect(MemoryWait, &QTimer::timeout, this, [this] {
        if (work_.MemoryReady()) ShowSuggestions();
    });
    // n is both the digit of the shortcut and the one-based place in the list: Ctrl+1 inserts
    // index 0, Ctrl+3 index 2. Key_0 + n names a digit key up to 9, so kMaxSuggestions must not
    // exceed that.
    for (int n = 1; n <= static_cast<int>(kMaxSuggestions); ++n) {
        auto* insert = new QAction(this);
        insert->setObjectName(QStringLiteral("Suggestion%1").arg(n));
        insert->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + n)));
        insert->setShortcutContext(Qt::WindowShortcut);
        addAction(insert);
        connect(insert, &QAction::triggered, this, [this, n] { InsertSuggestion(n - 1); });
    }
}

void TmainF::BuildReuseMenu(QMenu* edit) {
    Filter1 = AddMenuItem(edit, "Filter1", QStringLiteral("Fi&lter Entries"),
                          QKeySequence(Qt::CTRL | Qt::Key_L), &TmainF::Filter1Click);
    // EnableOriginalCommands uses this pointer, so the menu has to be built before the layout is
    // first shown.
    FillIdentical1 = AddMenuItem(edit, "FillIdentical1", QStringLiteral("Fill Identi&cal"), {},
                                 &TmainF::FillIdentical1Click);
}

void TmainF::BuildGlossaryItem(QMenu* config) {
    Glossary1 = AddMenuItem(config, "Glossary1", QStringLiteral("Gl&ossary..."), {},
                            &TmainF::Glossary1Click);
}

// Choosing a file sets the glossary; cancelling the file dialog is the way to remove one, after a
// question. The edits go to a copy of the settings, so returning early changes nothing.
void TmainF::Glossary1Click() {
    CheckSettings settings = work_.Checks();
    if (const auto chosen = Dialogs().OpenFile(this, OpenDialogGlossary)) {
        settings.GlossaryFile = *chosen;
    } else {
        if (settings.GlossaryFile.empty() ||
            !Dialogs().AskYesNo(this, QStringLiteral("Stop using the glossary %1?")
                                          .arg(ui::FromPath(settings.GlossaryFile))))
            return;
        settings.GlossaryFile.clear();
    }
    Show(work_.ChooseChecks(settings));
    // Shows the entry's original again so that the underlining follows the new glossary's terms.
    ShowOriginal();
}

// Cuts the filter box and the suggestions out of the current geometry of ListBox2 and RichEdit2.
// Both must have been laid out at full size just before, because a second call in a row would
// shrink them again.
void TmainF::PlaceReuseControls() {
    // The filter box takes the top of the entry list's place.
    const QRect list = ListBox2->geometry();
    FilterBar->setGeometry(list.x(), list.y(), list.width(), EntryFilterBar::kHeight);
    ListBox2->setGeometry(list.x(), list.y() + EntryFilterBar::kHeight, list.width(),
                          std::max(0, list.height() - EntryFilterBar::kHeight));
    // isVisibleTo ignores whether the window itself is on screen, so the layout also comes out
    // right before the window is first shown.
    const bool pane = RichEdit2->isVisibleTo(this);
    Suggestions->setVisible(pane);
    if (!pane) return;
    // The suggestions take the lower end of the original's pane.
    const QRect paneRect = RichEdit2->geometry();
    // At most half of the pane goes to the suggestions, with a gap of 4 pixels above them. For a
    // pane at y 100 with height 200 and suggestions 60 high, the text covers 100 to 235 and the
    // suggestions 240 to 299.
    const int height = std::min(SuggestionsPane::kHeight, paneRect.height() / 2);
    RichEdit2->setGeometry(paneRect.x(), paneRect.y(), paneRect.width(),
                           paneRect.height() - height - 4);
    Suggestions->setGeometry(paneRect.x(), paneRect.bottom() - height + 1, paneRect.width(),
                             height);
}

// ---- The filter

bool TmainF::FilterActive() const { return FilterBar->Filter().Active(); }

// Pass freshRows as true only right after the list was refilled; otherwise rows hidden by an
// earlier filter would stay hidden once the filter is cleared.
void TmainF::HideFilteredRows(bool freshRows) {
    const int rows = ListBox2->Count();
    if (!FilterActive()) {
        // Rows just filled hide nothing: the list's reset showed them all.
        if (!freshRows)
            for (int r = 0; r < rows; ++r) ListBox2->setRowHidden(r, false);
        FilterBar->ShowCount(rows, rows);
        return;
    }
    const std::vector<int> shown = FilteredRows(work_, ListBox1->ItemIndex(), FilterBar->Filter());
    // One flag per row lets a single pass both hide and show. With 5 rows and shown holding 1 and
    // 3, rows 0, 2 and 4 are hidden and the count reads 2 of 5.
    std::vector<bool> passes(static_cast<std::size_t>(rows), false);
    for (const int row : shown) passes[static_cast<std::size_t>(row)] = true;
    for (int r = 0; r < rows; ++r) ListBox2->setRowHidden(r, !passes[static_cast<std::size_t>(r)]);
    FilterBar->ShowCount(static_cast<int>(shown.size()), rows);
}

// Gives -1 when the list is empty or the filter hides every row.
int TmainF::FirstShownRow() const {
    for (int r = 0; r < ListBox2->Count(); ++r)
        if (!ListBox2->isRowHidden(r)) return r;
    return -1;
}

void TmainF::EntryFilterChanged() {
    if (!work_.HasFile()) return;
    HideFilteredRows(false);
    const int chosen = ListBox2->ItemIndex();
    if (chosen >= 0 && !ListBox2->isRowHidden(chosen)) {
        ListBox2->scrollTo(ListBox2->model()->index(chosen, 0));
        return;
    }
    // The chosen entry is filtered out: the first that is left is chosen,
    // as the user would choose it.
    const int first = FirstShownRow();
    // With no row left, or after Cancel, the hidden entry stays chosen and the text box keeps its
    // text.
    if (first < 0 || !ConfirmLeavingTypedText()) return;
    ListBox2->SetItemIndex(first);
    ListBox2Click();
}

void TmainF::Filter1Click() {
    if (work_.HasFile()) FilterBar->FocusText();
}

void TmainF::FilterAllTablesClick() {
    if (!work_.HasFile()) return;
    const std::vector<FoundRow> rows = FilterResults(work_, FilterBar->Filter());
    Results->ShowRows(QStringLiteral("Filter over all tables: %1 entries").arg(rows.size()), rows);
}

// Tests one entry without filtering its whole table. The filter works on keys, not on list rows,
// so the row is translated first; a row that has no key does not pass.
bool TmainF::RowPassesFilter(const RowRef& row) const {
    if (!FilterActive()) return true;
    const int key = work_.KeyAt(row.TableRow, row.EntryRow);
    if (key < 0) return false;
    FilterRun run(work_, FilterBar->Filter());
    return run.Passes(static_cast<std::size_t>(row.TableRow), static_cast<std::size_t>(key));
}

// Steps through the untranslated entries from the chosen one until one passes the filter. The
// first entry that fails is remembered: if A, B and C all fail, the search comes back to A and
// ends with nothing instead of looping forever.
std::optional<RowRef> TmainF::NextUntranslatedWithinFilter() const {
    const RowRef from{ListBox1->ItemIndex(), ListBox2->ItemIndex()};
    std::optional<RowRef> first;
    for (auto next = work_.NextUntranslated(from.TableRow, from.EntryRow); next;
         next = work_.NextUntranslated(next->TableRow, next->EntryRow)) {
        if (RowPassesFilter(*next)) return next;
        if (first && *next == *first) break;  // round once
        if (!first) first = next;
    }
    return std::nullopt;
}

// ---- The results panel

void TmainF::FindAllClick() {
    if (!work_.HasFile() || !FindDialog2 || FindDialog2->FindText().isEmpty()) return;
    const std::string needle = ui::QStringToBytes(FindDialog2->FindText());
    const FindAllOutcome found =
        FindAll(work_, needle, FindDialog2->Options(), FilterBar->Filter());
    // Without hits the find dialog stays open, so the text can be corrected and tried again.
    if (found.Rows.empty()) {
        Show(found.Shown);
        return;
    }
    // The title below still reads the searched text from the dialog, so CloseDialog must leave the
    // object and its text in place.
    FindDialog2->CloseDialog();
    Results->ShowRows(QStringLiteral("Find All \"%1\": %2 entries")
                          .arg(FindDialog2->FindText())
                          .arg(found.Rows.size()),
                      found.Rows);
}

// FindDialog2 must exist when this is called. The search runs before the question about typed
// text, so that question appears only when there is an entry to go to.
void TmainF::FindWithOptions() {
    const std::string needle = ui::QStringToBytes(FindDialog2->FindText());
    const FindOptions options = FindDialog2->Options();
    const FindOutcome found =
        work_.FindString(ListBox1->ItemIndex(), needle, options, FilterBar->Filter());
    if (found.Hit) {
        if (!ConfirmLeavingTypedText()) return;
        RichEdit1->clear();
        ListBox2->Clear();
        ShowEntry(found.Hit->Hit.Entry);
        if (work_.KeyNamesActive()) Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
        // A hit in the original has its span counted in the original's text, which would select
        // unrelated characters in RichEdit1.
        if (!options.InOriginal) SelectShownBytes(found.Hit->Span.Start, found.Hit->Span.Length);
    } else {
        Show(found.Shown);
    }
    SetLabel1(QString());
}

// Turns byte offsets of the stored text into cursor positions, counting one character per byte.
// ShowEntry must have filled the box with the found entry first.
void TmainF::SelectShownBytes(std::size_t start, std::size_t length) {
    // The box holds each CR LF of the shown text as one line break.
    const std::string shown = RichEdit1Bytes();
    // Subtracts one for each CR LF that lies wholly before the offset. In "ab", CR LF, "cd" the
    // byte offset of "c" is 4 and one break precedes it, giving position 3.
    const auto position = [&](std::size_t at) {
        std::size_t breaks = 0;
        for (std::size_t i = 0; i + 1 < at && i + 1 < shown.size(); ++i)
            if (shown[i] == '\r' && shown[i + 1] == '\n') ++breaks;
        return static_cast<int>(at - breaks);
    };
    RichEdit1->setFocus();
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.setPosition(position(start));
    cursor.setPosition(position(start + length), QTextCursor::KeepAnchor);
    // textCursor returns a copy, so the selection appears only once the cursor is set back.
    RichEdit1->setTextCursor(cursor);
}

void TmainF::ResultChosen() {
    if (!work_.HasFile() || !ConfirmLeavingTypedText()) return;
    const RowRef row = chosen_result_;
    if (work_.KeyAt(row.TableRow, row.EntryRow) < 0) return;  // the list is out of date
    // The table is switched before the entry is set because entry rows are counted within the
    // chosen table.
    if (row.TableRow != ListBox1->ItemIndex()) {
        ListBox1->SetItemIndex(row.TableRow);
        ListBox1Click();
    }
    ListBox2->SetItemIndex(row.EntryRow);
    ListBox2Click();
}

// ---- Suggestions and Fill Identical

void TmainF::ShowOriginalAids() {
    if (!work_.HasOriginal() || !work_.HasFile()) {
        ShowSuggestions();
        GlossaryUnderline->Mark({}, work_.GlossaryTerms());
        return;
    }
    // The terms are looked up in the text the pane holds now, so ShowOriginal has to fill
    // RichEdit2 before calling this.
    GlossaryUnderline->Mark(ui::TextBoxBytes(*RichEdit2), work_.GlossaryTerms());
    ShowSuggestions();
}

// Has three outcomes: nothing to suggest for, memory still being prepared, or a list for the
// chosen entry. The first two empty the pane, so that suggestions of the previous entry cannot be
// inserted into this one.
void TmainF::ShowSuggestions() {
    if (!work_.HasOriginal() || !work_.HasFile()) {
        MemoryWait->stop();
        Suggestions->ShowSuggestions({});
        return;
    }
    if (!work_.MemoryReady()) {
        Suggestions->ShowSuggestions({});
        MemoryWait->start();
        return;
    }
    MemoryWait->stop();
    // The timer's tick calls this directly, and Qt does not support exceptions that leave a slot,
    // so running out of memory is handled here.
    try {
        Suggestions->ShowSuggestions(
            SuggestionsFor(work_, ListBox1->ItemIndex(), ListBox2->ItemIndex()));
    } catch (const std::bad_alloc&) {
        Suggestions->ShowSuggestions({});  // none rather than a half-made list
    }
}

void TmainF::InsertSuggestion(int index) {
    const std::string* text = Suggestions->TextOf(index);
    // A shortcut can be pressed when there are fewer suggestions than its number or while the box
    // is disabled; nothing is inserted then.
    if (text == nullptr || !RichEdit1->isEnabled()) return;
    RichEdit1->setFocus();
    // Inserted as typed: the text box marks it as not saved yet.
    QString shown = ui::BytesToQString(*text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Replaces the selection if there is one. The edit goes to the document itself, so the copied
    // cursor need not be set back.
    RichEdit1->textCursor().insertText(shown);
}

void TmainF::FillIdentical1Click() {
    if (!work_.HasFile() || !work_.HasOriginal() || !ConfirmLeavingTypedText()) return;
    // The rows are noted before the fill and chosen again after it, table first, so the user stays
    // on the same entry and sees its new text and marks. The notices come last, over a window that
    // is already up to date.
    const int tableRow = ListBox1->ItemIndex();
    const int entryRow = ListBox2->ItemIndex();
    const Notices shown = work_.FillIdentical();
    ListBox1->SetItemIndex(tableRow);
    ListBox1Click();
    ListBox2->SetItemIndex(entryRow);
    ListBox2Click();
    ShowProgress();
    Show(shown);
}

}  // namespace korvat
