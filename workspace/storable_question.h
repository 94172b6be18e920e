#pragma once
// What the editor asks before it stores characters that storing would alter
// under the current settings (transcoding/storable_text.h): Save with such
// characters in the text box, Replace All with them in the replacement. The
// answer is one of three: store the typographic substitutes where those can
// be stored, store the text as it is (the settings' own rule: mostly spaces),
// or store nothing and go back. Texts are screen bytes; questions UTF-8.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/workspace.h"

namespace korvat {

// The buttons of the question, in this order; Back is the safe answer.
inline constexpr const char* kUseSubstitutesButton = "Use Substitutes";
inline constexpr const char* kStoreAnywayButton = "Store Anyway";
inline constexpr const char* kBackToTextButton = "Back to Text";

struct StorableQuestion {
    std::string Text;
    // Some character has a substitute that can be stored: the first button
    // is offered. Without one, only Store Anyway and Back to Text are.
    bool OffersSubstitutes = false;
};

// The question before Save stores the typed text; nullopt when Save stores
// nothing of it (no file, no entry, an empty box) or every character of it
// reads as written once stored. `withoutByte` names (UTF-8) the characters
// the box held that Windows-1251 has no byte for, which its bytes carry as
// "?".
std::optional<StorableQuestion> QuestionBeforeStoring(
    const Workspace& work, const TypedText& typed,
    const std::vector<std::string>& withoutByte = {});
// The question before Replace All writes `replacement` into entries.
std::optional<StorableQuestion> QuestionBeforeReplacing(
    const Workspace& work, std::string_view replacement,
    const std::vector<std::string>& withoutByte = {});

// `text` with the typographic substitutes the current settings can store.
std::string WithStorableSubstitutes(const Workspace& work, std::string_view text);

// For each screen byte, whether the current settings store it as written;
// what the text box marks while the user types.
std::array<bool, 256> StorableNow(const Workspace& work);

}  // namespace korvat
