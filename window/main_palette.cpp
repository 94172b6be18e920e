// The token palette (ListBox3), opened by "~" in the text box in GTA SA mode,
// and the copying of the entry name from the name box.

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <functional>

#include "window/mainU.h"
#include "window/palette_tokens.h"
#include "window/platform/cp1251_text.h"

namespace korvat {
namespace {

constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kSpace = 32;

// Near the bottom of the text box the palette opens this much higher.
constexpr int kBottomMargin = 55;
constexpr int kLift = 110;
// The hint's top-left corner, from the item's top-right corner.
constexpr int kHintLeftOfItemRight = 150;
constexpr int kHintAboveItemTop = 3;
// QToolTip puts a tip this far right of and below the point it is given.
const QPoint kToolTipOffset(2, 16);

// The palette's key, mouse-move and double-click events, routed to the
// window's handlers. Installed when the palette is first opened: until then
// it has no items and is never shown.
class PaletteEvents final : public QObject {
  public:
    struct Handlers {
        std::function<void(QChar& key)> KeyPress;
        std::function<void(const QPoint& pos)> MouseMove;
        std::function<void()> DblClick;
    };

    PaletteEvents(QListWidget* palette, Handlers handlers)
        : QObject(palette),
          palette_(palette),
          viewport_(palette->viewport()),
          handlers_(std::move(handlers)) {
        setObjectName(QStringLiteral("PaletteEvents"));  // found again by this name
        palette_->installEventFilter(this);
        viewport_->installEventFilter(this);
    }

  protected:
    // Only input events reach the window: others also come while the window
    // is being torn down.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                return watched == palette_ && KeyPress(static_cast<QKeyEvent*>(event));
            case QEvent::MouseMove:
                if (watched == viewport_)
                    handlers_.MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
                return false;
            case QEvent::MouseButtonDblClick:
                if (watched != viewport_) return false;
                handlers_.DblClick();
                return true;
            default:
                return false;
        }
    }

  private:
    bool KeyPress(QKeyEvent* event) {
        QChar key;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            key = QChar(kEnter);
        else if (event->text().size() == 1)
            key = event->text()[0];
        if (key.isNull()) return false;  // arrows, Page Up/Down, Home, End
        handlers_.KeyPress(key);
        return key.isNull();
    }

    QListWidget* palette_;
    QWidget* viewport_;
    Handlers handlers_;
};

}  // namespace

// The first opening hooks the palette's events up; like a plain list box it
// cuts long tokens off at its edge instead of scrolling sideways.
void TmainF::PreparePalette() {
    const QString name = QStringLiteral("PaletteEvents");
    if (ListBox3->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
    new PaletteEvents(ListBox3, {[this](QChar& key) { ListBox3KeyPress(key); },
                                 [this](const QPoint& pos) { ListBox3MouseMove(pos); },
                                 [this] { ListBox3DblClick(); }});
    ListBox3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Where the palette opens: under the caret, kept inside the text box's right
// edge, and lifted when the caret is in the lower part of the box.
QPoint TmainF::PalettePlace() const {
    const QWidget* box = RichEdit1;
    const QRect caret = RichEdit1->cursorRect();
    const int lineHeight = QFontMetrics(box->font()).height();
    int left = box->x() + caret.x();
    int top = box->y() + caret.y() + lineHeight;
    const int rightmost = box->x() + box->width() - ListBox3->width();
    if (left >= rightmost) left = rightmost;
    if (top >= box->height() - kBottomMargin) top -= kLift;
    return {left, top};
}

void TmainF::OpenPalette() {
    PreparePalette();
    ListBox3->clear();
    for (std::string_view token : PaletteTokens) ListBox3->addItem(ui::BytesToQString(token));
    ListBox3->move(PalettePlace());
    ListBox3->setCurrentRow(0);
    ListBox3->show();
    ListBox3->raise();
    ListBox3->setFocus();
}

// Writes the chosen token over the text box's selection as typing would, so
// that the text box reports the change.
void TmainF::InsertChosenToken() {
    if (const QListWidgetItem* item = ListBox3->currentItem())
        RichEdit1->insertPlainText(item->text());
    RichEdit1->setFocus();
}

void TmainF::RichEdit1KeyPress(QChar& Key) {
    if (!work_.GTASA()) return;
    if (Key == QLatin1Char('~') && ListBox3->isHidden()) {
        Key = QChar();
        OpenPalette();
    } else if (Key == QChar(kEscape) && ListBox3->isVisible()) {
        ListBox3->hide();
    }
}

void TmainF::ListBox3KeyPress(QChar& Key) {
    if (Key == QChar(kEnter) || Key == QChar(kSpace)) {
        if (ListBox3->count() > 0) InsertChosenToken();
        ListBox3->hide();
        Key = QChar();
    } else if (Key == QChar(kEscape)) {
        ListBox3->hide();
        RichEdit1->setFocus();
        Key = QChar();
    }
}

void TmainF::ListBox3DblClick() {
    if (ListBox3->count() == 0) return;
    InsertChosenToken();
    ListBox3->hide();
}

void TmainF::ListBox3MouseMove(const QPoint& pos) {
    const int index = ListBox3->indexAt(pos).row();  // -1 below the last item
    if (index == HoverIndex) return;
    HoverIndex = index;
    QToolTip::hideText();
    const bool known = index >= 0 && index < kPaletteSize && work_.GTASA();
    HoverHint =
        known ? ui::BytesToQString(PaletteHints[static_cast<std::size_t>(index)]) : QString();
}

bool TmainF::PaletteShowHint(QHelpEvent* event) {
    QListWidgetItem* item = HoverIndex >= 0 ? ListBox3->item(HoverIndex) : nullptr;
    if (item == nullptr || HoverHint.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QRect rect = ListBox3->visualItemRect(item);
    const QPoint corner(rect.x() + rect.width() - kHintLeftOfItemRight,
                        rect.y() - kHintAboveItemTop);
    QToolTip::showText(ListBox3->viewport()->mapToGlobal(corner) - kToolTipOffset, HoverHint,
                       ListBox3->viewport());
    return true;
}

void TmainF::Edit1DblClick() {
    if (!work_.KeyNamesActive()) return;
    const int row = ListBox2->ItemIndex();
    if (row < 0) return;
    Edit1->setText(ListBox2->Row(row));
    Edit1->selectAll();
    QGuiApplication::clipboard()->setText(Edit1->text(), QClipboard::Clipboard);
}

}  // namespace korvat
