#pragma once
// The few controls whose behaviour Qt's widgets lack: a list box that takes
// tens of thousands of rows in one step and reports user choices only, a text
// box that lets the window see each typed character first, and a name box
// that reports double-clicks.

#include <QAbstractListModel>
#include <QColor>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvat::ui {

// How a row mark is drawn: a small coloured block at the row's right end,
// and the hint over the row. Marks never change a row's text.
struct RowMark {
    QColor Colour;
    QString Hint;
};

// Read-only rows, replaced as a whole in one model reset, each with a mark
// (0: none, n: the n-th style).
class RowModel final : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;
    static constexpr int kMarkColourRole = Qt::UserRole + 1;

    void SetRows(QStringList rows);  // drops the marks
    const QStringList& Rows() const { return rows_; }
    void SetRowHeight(int height) { row_height_ = height; }
    void SetMarkStyles(std::vector<RowMark> styles) { styles_ = std::move(styles); }
    void SetMarks(std::vector<std::uint8_t> marks);
    int Mark(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    QStringList rows_;
    int row_height_ = 13;
    std::vector<RowMark> styles_;
    std::vector<std::uint8_t> marks_;
};

// A single-selection list box. Clicked() is emitted when the user chooses a
// row, by mouse or keyboard, never when the program selects one.
class TListBox final : public QListView {
    Q_OBJECT
  public:
    explicit TListBox(QWidget* parent = nullptr);

    // Replaces all rows with repainting suspended; no row is selected after.
    void SetRows(QStringList rows);
    void Clear();
    // Marks are drawn beside the rows' text, never added to it.
    void SetMarkStyles(std::vector<RowMark> styles) { model_->SetMarkStyles(std::move(styles)); }
    void SetMarks(std::vector<std::uint8_t> marks) { model_->SetMarks(std::move(marks)); }
    int Mark(int row) const { return model_->Mark(row); }

    int Count() const;
    QString Row(int row) const;
    // The selected row, -1 when none.
    int ItemIndex() const;
    // Selects a row (-1 or a row out of range clears the selection) and
    // scrolls it into view.
    void SetItemIndex(int row);

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    RowModel* model_;
};

// The entry text box. OnKeyPress sees each typed character before the box
// does; setting the character to null swallows the key.
class TRichEdit final : public QPlainTextEdit {
  public:
    explicit TRichEdit(QWidget* parent = nullptr);

    std::function<void(QChar& key)> OnKeyPress;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A GXT file dragged from a file manager is for the window to open, not
    // a path to type.
    bool canInsertFromMimeData(const QMimeData* source) const override;
};

class TNameEdit final : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  signals:
    void DoubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace korvat::ui
