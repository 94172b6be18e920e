/*
 * Shows suggestions as numbered rows and keeps the suggestions themselves beside them, in the same
 * order, so that a row's index also finds the unaltered text to insert.
 */
#include "window/suggestions_pane.h"

#include "window/platform/cp1251_text.h"

namespace korvat {

SuggestionsPane::SuggestionsPane(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("Suggestions"));
    setToolTip(
        QStringLiteral("Translations given to the same or similar English: "
                       "a click or Ctrl+1..5 inserts one"));
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit chosen(row(item)); });
}

void SuggestionsPane::ShowSuggestions(std::vector<Suggestion> suggestions) {
    clear();
    shown_ = std::move(suggestions);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const Suggestion& s = shown_[i];
        QString text = ui::BytesToQString(s.Text);
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // The numbers shown start at 1, the indices of chosen() and TextOf() at 0. The three
        // strings go into one arg() call, so a "%1" inside a suggestion is not taken for a
        // placeholder.
        addItem(QStringLiteral("%1. %2 %  %3/%4:  %5")
                    .arg(i + 1)
                    .arg(s.Percent)
                    .arg(ui::BytesToQString(s.Table), ui::BytesToQString(s.Key), text));
    }
}

const std::string* SuggestionsPane::TextOf(int index) const {
    if (index < 0 || index >= static_cast<int>(shown_.size())) return nullptr;
    return &shown_[static_cast<std::size_t>(index)].Text;
}

}  // namespace korvat
