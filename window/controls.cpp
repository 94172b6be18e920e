/*
 * Extends Qt's list, text and name boxes with the signals and hooks the window needs. TListBox
 * keeps its rows in a RowModel, which holds the marks as a parallel list of bytes; MarkDelegate
 * asks the model for a mark's colour and paints it over the finished row. Replacing rows drops the
 * marks, so SetMarks has to follow SetRows. Clicked comes only from the mouse and key handlers,
 * after Qt has processed the event, while TRichEdit does the reverse and consults its hook before
 * Qt sees the key.
 */
#include "window/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSize>
#include <QStyledItemDelegate>

#include "window/dropped_file.h"

namespace korvat::ui {

namespace {

// Draws a row as usual, then its mark at the right end.
class MarkDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant colour = index.data(RowModel::kMarkColourRole);
        if (!colour.isValid()) return;
        QRect block = option.rect;
        // QRect's right() is the last column inside, so this is 9 wide and the adjustment leaves
        // 7. In a row 100 wide the block covers columns 92 to 98, with 2 free above and below.
        block.setLeft(block.right() - 8);
        block.adjust(1, 2, -1, -2);
        painter->fillRect(block, colour.value<QColor>());
    }
};

}  // namespace

void RowModel::SetRows(QStringList rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Marks are matched to rows by index and would land on the wrong texts if kept.
    marks_.clear();
    endResetModel();
}

void RowModel::SetMarks(std::vector<std::uint8_t> marks) {
    marks_ = std::move(marks);
    // An empty model has no valid index to report. The range covers every row because old marks
    // may have vanished anywhere.
    if (!rows_.isEmpty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
}

// Rows beyond the end of the marks count as unmarked, so the list of marks may be shorter than the
// rows.
int RowModel::Mark(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < marks_.size()
               ? marks_[static_cast<std::size_t>(row)]
               : 0;
}

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// The list's layout asks for the index of every row: checked here without
// the base class's virtual calls (choosing the 50,000-row table: 7.6 to 6.9 ms).
QModelIndex RowModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || row >= rows_.size() || column != 0 || parent.isValid()) return {};
    return createIndex(row, column);
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == Qt::DisplayRole) return rows_[index.row()];
    // The delegate takes this size as it is, which spares measuring the text.
    if (role == Qt::SizeHintRole) return QSize(1, row_height_);
    if (role == kMarkColourRole || role == Qt::ToolTipRole) {
        const int mark = Mark(index.row());
        // Marks count from 1 and styles from 0: with three styles, mark 3 uses styles_[2], and
        // mark 4 gives neither colour nor hint.
        if (mark <= 0 || static_cast<std::size_t>(mark) > styles_.size()) return {};
        const RowMark& style = styles_[static_cast<std::size_t>(mark) - 1];
        return role == kMarkColourRole ? QVariant(style.Colour) : QVariant(style.Hint);
    }
    return {};
}

TListBox::TListBox(QWidget* parent) : QListView(parent), model_(new RowModel(this)) {
    // A view does not take ownership of its model or delegate; both are freed as children of the
    // list box.
    setModel(model_);
    setItemDelegate(new MarkDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);  // one size for all rows: fast with 50,000 rows
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TListBox::SetRows(QStringList rows) {
    setUpdatesEnabled(false);
    model_->SetRows(std::move(rows));
    setUpdatesEnabled(true);
}

void TListBox::Clear() { SetRows({}); }

int TListBox::Count() const { return static_cast<int>(model_->Rows().size()); }

QString TListBox::Row(int row) const {
    return row >= 0 && row < Count() ? model_->Rows()[row] : QString();
}

int TListBox::ItemIndex() const {
    const QModelIndex current = currentIndex();
    // A row can stay current after its selection is gone, so being current is not enough.
    if (!current.isValid() || !selectionModel()->isSelected(current)) return -1;
    return current.row();
}

void TListBox::SetItemIndex(int row) {
    if (row < 0 || row >= Count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model_->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so ItemIndex is up to date when Clicked is handled. A release
    // below the last row emits nothing, and one on the row already selected emits again.
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit Clicked();
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const int before = ItemIndex();
    QListView::keyPressEvent(event);
    // Keys that leave the selection where it was, such as Up on the first row, stay silent.
    if (ItemIndex() != before && ItemIndex() >= 0) emit Clicked();
}

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void TRichEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Arrow keys have no text and skip the hook, while Enter and Backspace carry one control
    // character and reach it.
    if (OnKeyPress && text.size() == 1) {
        QChar key = text[0];
        OnKeyPress(key);
        if (key.isNull()) {
            event->accept();
            return;
        }
        // A replaced character is inserted here, because the event still holds the typed one. An
        // unchanged key falls through to Qt's normal handling.
        if (key != text[0]) {
            insertPlainText(QString(key));
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TRichEdit::canInsertFromMimeData(const QMimeData* source) const {
    // Refusing leaves the drag unaccepted, so Qt can offer it to the parent widget.
    return !DroppedGxtFile(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TNameEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}

}  // namespace korvat::ui
