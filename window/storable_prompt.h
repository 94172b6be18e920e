#pragma once
// The question before storing characters that storing would alter
// (workspace/storable_question.h), shown with its three buttons.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "window/platform/dialogs.h"
#include "workspace/storable_question.h"

class QWidget;

namespace korvat {

// The characters of `text` that Windows-1251 has no byte for, each once, in
// the order they appear (UTF-8).
std::vector<std::string> CharactersWithoutByte(const QString& text);

// Asks `question`, if there is one, about storing `text` (screen bytes):
// the text to store, with the substitutes when the user chose them, or
// nullopt when the user goes back (the safe answer, also on closing the box).
std::optional<std::string> ConfirmStoring(ui::Dialogs& dialogs, QWidget* parent,
                                          const Workspace& work,
                                          const std::optional<StorableQuestion>& question,
                                          std::string text);

}  // namespace korvat
