/*
 * Gathers the filter's text, field and state from three controls and lays out its children by
 * hand. Each change emits a bare signal, and Filter reads the controls afresh on every call, so no
 * copy can go stale. The bar does no matching itself: ShowCount is given its numbers by the
 * caller.
 */
#include "window/entry_filter_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/platform/cp1251_text.h"

namespace korvat {

EntryFilterBar::EntryFilterBar(QWidget* parent)
    : QWidget(parent),
      text_(new QLineEdit(this)),
      field_(new QComboBox(this)),
      state_(new QComboBox(this)),
      count_(new QLabel(this)),
      allTables_(new QPushButton(QStringLiteral("All tables"), this)) {
    setObjectName(QStringLiteral("FilterBar"));
    text_->setObjectName(QStringLiteral("FilterText"));
    text_->setPlaceholderText(QStringLiteral("Filter (Ctrl+L)"));
    text_->setClearButtonEnabled(true);
    field_->setObjectName(QStringLiteral("FilterField"));
    // The order is part of the meaning: Filter casts the index to FilterField, so items and
    // enumerators must stay in step.
    field_->addItems({QStringLiteral("in the translation"), QStringLiteral("in the original"),
                      QStringLiteral("in the key name")});
    field_->setToolTip(QStringLiteral("The text the filter looks in"));
    state_->setObjectName(QStringLiteral("FilterState"));
    // Bound in the same way to the order of FilterState.
    state_->addItems({QStringLiteral("all entries"), QStringLiteral("untranslated"),
                      QStringLiteral("needing review"), QStringLiteral("with problems")});
    state_->setToolTip(QStringLiteral("Entries in this state against the original"));
    count_->setObjectName(QStringLiteral("FilterCount"));
    allTables_->setObjectName(QStringLiteral("FilterAllTables"));
    allTables_->setToolTip(QStringLiteral("The matching entries of every table, in the results"));
    resize(129, kHeight);

    // Connected after the lists are filled, since adding the first items changes the current index
    // and would already emit the signal.
    connect(text_, &QLineEdit::textChanged, this, &EntryFilterBar::changed);
    connect(field_, &QComboBox::currentIndexChanged, this, &EntryFilterBar::changed);
    connect(state_, &QComboBox::currentIndexChanged, this, &EntryFilterBar::changed);
    connect(allTables_, &QPushButton::clicked, this, &EntryFilterBar::allTablesRequested);
}

EntryFilter EntryFilterBar::Filter() const {
    EntryFilter filter;
    // The text is handed over as bytes in the encoding of QStringToBytes, not as Unicode.
    filter.Text = ui::QStringToBytes(text_->text());
    filter.Field = static_cast<FilterField>(field_->currentIndex());
    filter.State = static_cast<FilterState>(state_->currentIndex());
    return filter;
}

void EntryFilterBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int half = w / 2;
    text_->setGeometry(0, 0, w, kRow);
    field_->setGeometry(0, kRow, w, kRow);
    state_->setGeometry(0, 2 * kRow, w, kRow);
    // The label and the button share the fourth row. At width 129 half is 64: the label runs from
    // 2 to 68 and the button takes the remaining 61. Giving it w - half - 4 lets odd widths come
    // out even with the edge.
    count_->setGeometry(2, 3 * kRow, half + 2, kRow);
    allTables_->setGeometry(half + 4, 3 * kRow, w - half - 4, kRow);
}

void EntryFilterBar::ShowCount(int shown, int total) {
    // Whether a filter is set is read from the controls as they stand now, not from the one the
    // numbers were counted with.
    count_->setText(Filter().Active() ? QStringLiteral("%1 of %2").arg(shown).arg(total)
                                      : QString());
}

void EntryFilterBar::FocusText() {
    text_->setFocus();
    // Selecting the old text lets the next typed character replace it.
    text_->selectAll();
}

}  // namespace korvat
