#include "workspace/storable_question.h"

#include <vector>

#include "transcoding/blanks.h"
#include "transcoding/storable_text.h"

namespace korvat {

namespace {

// Enough to see what is wrong; the rest is counted.
constexpr std::size_t kNamedAtMost = 12;

std::string Name(unsigned char byte) { return CharacterForMessage(byte); }

// The characters that storing alters, each once, in the order they appear
// (CR and LF, both a line break, once between them).
std::vector<AlteredCharacter> DistinctAltered(std::string_view text, const TextSettings& settings) {
    std::vector<AlteredCharacter> distinct;
    for (const AlteredCharacter& altered : FindAlteredCharacters(text, settings)) {
        bool seen = false;
        for (const AlteredCharacter& earlier : distinct)
            seen = seen || Name(earlier.Byte) == Name(altered.Byte);
        if (!seen) distinct.push_back(altered);
    }
    return distinct;
}

std::string Becomes(const AlteredCharacter& altered) {
    if (altered.Byte == '\r' || altered.Byte == '\n') return "a line break becomes spaces";
    const std::string shown = altered.Shown == ' ' ? "a space" : Name(altered.Shown);
    return Name(altered.Byte) + " becomes " + shown;
}

std::optional<StorableQuestion> Question(const Workspace& work, std::string_view text,
                                         const std::string& holder) {
    if (text.empty()) return std::nullopt;
    const TextSettings settings = work.CurrentTextSettings();
    const std::vector<AlteredCharacter> distinct = DistinctAltered(text, settings);
    if (distinct.empty()) return std::nullopt;

    StorableQuestion question;
    question.Text = holder +
                    " characters that cannot be stored as written with the current "
                    "settings:\n";
    for (std::size_t i = 0; i < distinct.size() && i < kNamedAtMost; ++i)
        question.Text += "    " + Becomes(distinct[i]) + "\n";
    if (distinct.size() > kNamedAtMost)
        question.Text += "    and " + std::to_string(distinct.size() - kNamedAtMost) + " more\n";

    std::string substitutes;
    for (const AlteredCharacter& altered : distinct) {
        const std::string one(1, static_cast<char>(altered.Byte));
        const std::string substituted = WithTypographicSubstitutes(one, settings);
        if (substituted == one) continue;
        if (!substitutes.empty()) substitutes += ", ";
        substitutes += Name(altered.Byte) + " as ";
        for (const char c : substituted) substitutes += Name(static_cast<unsigned char>(c));
    }
    question.OffersSubstitutes = !substitutes.empty();
    question.Text += "\n";
    if (question.OffersSubstitutes) {
        question.Text += std::string(kUseSubstitutesButton) + ": store " + substitutes +
                         ", and the others as above.\n";
    }
    question.Text += std::string(kStoreAnywayButton) + ": store every character as above.\n" +
                     kBackToTextButton + ": store nothing.";
    return question;
}

}  // namespace

std::optional<StorableQuestion> QuestionBeforeStoring(const Workspace& work,
                                                      const TypedText& typed) {
    if (!work.HasFile() || work.KeyAt(typed.TableRow, typed.EntryRow) < 0) return std::nullopt;
    // Save stores the box without the blanks at its ends.
    return Question(work, TrimBlanks(typed.Bytes), "The text holds");
}

std::optional<StorableQuestion> QuestionBeforeReplacing(const Workspace& work,
                                                        std::string_view replacement) {
    if (!work.HasFile()) return std::nullopt;
    return Question(work, replacement, "The replacement holds");
}

std::string WithStorableSubstitutes(const Workspace& work, std::string_view text) {
    return WithTypographicSubstitutes(text, work.CurrentTextSettings());
}

std::array<bool, 256> StorableNow(const Workspace& work) {
    return StorableCharacters(work.CurrentTextSettings());
}

}  // namespace korvat
