/*
 * Lists the characters of a text that have no byte in the code page, and turns a question about
 * storing into a button choice whose result is the text to store, or nothing.
 */
#include "window/storable_prompt.h"

#include <QStringList>

#include "window/platform/cp1251_text.h"

namespace korvat {

std::vector<std::string> CharactersWithoutByte(const QString& text) {
    std::vector<std::string> found;
    QStringList seen;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the first plane is two QChars, each without a byte.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        // Steps over the second half of a pair; the loop's own increment does the rest.
        i += length - 1;
        if (ui::FitsCp1251(character) || seen.contains(character)) continue;
        seen << character;
        found.push_back(character.toStdString());
    }
    return found;
}

std::optional<std::string> ConfirmStoring(ui::Dialogs& dialogs, QWidget* parent,
                                          const Workspace& work,
                                          const std::optional<StorableQuestion>& question,
                                          std::string text) {
    if (!question) return text;
    QStringList buttons;
    if (question->OffersSubstitutes) buttons << QString::fromUtf8(kUseSubstitutesButton);
    buttons << QString::fromUtf8(kStoreAnywayButton) << QString::fromUtf8(kBackToTextButton);
    // The last button goes back: index 2 with substitutes offered, 1 without. Index 0 means
    // substitutes in the first case and storing anyway in the second, so the choice is told by its
    // label.
    const int back = static_cast<int>(buttons.size()) - 1;
    const int chosen = dialogs.Choose(parent, QString::fromUtf8(question->Text), buttons, back);
    if (chosen < 0 || chosen >= back) return std::nullopt;
    if (buttons[chosen] == QString::fromUtf8(kUseSubstitutesButton))
        return WithStorableSubstitutes(work, text);
    return text;
}

}  // namespace korvat
