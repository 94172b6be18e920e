#pragma once
// The suggestions under the original's pane: translations the file already
// gives to the same or similar English, best first, each with its
// percentage and key. A click, or Ctrl+1..5, asks the window to insert one.

#include <QListWidget>
#include <vector>

#include "workspace/suggestions.h"

namespace korvat {

class SuggestionsPane : public QListWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 96;

    explicit SuggestionsPane(QWidget* parent);

    void ShowSuggestions(std::vector<Suggestion> suggestions);
    // The n-th suggestion's text (screen bytes), nullptr when there is none.
    const std::string* TextOf(int index) const;

  signals:
    void chosen(int index);

  private:
    std::vector<Suggestion> shown_;
};

}  // namespace korvat
