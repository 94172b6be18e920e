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

// "« as ", — as -": the substitutes the settings can store, empty when none.
std::string StorableSubstitutes(const std::vector<AlteredCharacter>& distinct,
                                const TextSettings& settings) {
    std::string substitutes;
    for (const AlteredCharacter& altered : distinct) {
        const std::string one(1, static_cast<char>(altered.Byte));
        const std::string substituted = WithTypographicSubstitutes(one, settings);
        if (substituted == one) continue;
        if (!substitutes.empty()) substitutes += ", ";
        substitutes += Name(altered.Byte) + " as ";
        for (const char c : substituted) substitutes += Name(static_cast<unsigned char>(c));
    }
    return substitutes;
}

std::optional<StorableQuestion> Question(const Workspace& work, std::string_view text,
                                         const std::string& holder,
                                         const std::vector<std::string>& withoutByte) {
    if (text.empty()) return std::nullopt;
    const TextSettings settings = work.CurrentTextSettings();
    const std::vector<AlteredCharacter> distinct = DistinctAltered(text, settings);
    if (distinct.empty() && withoutByte.empty()) return std::nullopt;

    std::vector<std::string> lines;
    lines.reserve(withoutByte.size() + distinct.size());
    for (const std::string& character : withoutByte) lines.push_back(character + " becomes ?");
    for (const AlteredCharacter& altered : distinct) lines.push_back(Becomes(altered));
    StorableQuestion question;
    question.Text = holder +
                    " characters that cannot be stored as written with the current "
                    "settings:\n";
    for (std::size_t i = 0; i < lines.size() && i < kNamedAtMost; ++i)
        question.Text += "    " + lines[i] + "\n";
    if (lines.size() > kNamedAtMost)
        question.Text += "    and " + std::to_string(lines.size() - kNamedAtMost) + " more\n";

    const std::string substitutes = StorableSubstitutes(distinct, settings);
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

std::optional<StorableQuestion> QuestionBeforeStoring(const Workspace& work, const TypedText& typed,
                                                      const std::vector<std::string>& withoutByte) {
    if (!work.HasFile() || work.KeyAt(typed.TableRow, typed.EntryRow) < 0) return std::nullopt;
    // Save stores the box without the blanks at its ends.
    return Question(work, TrimBlanks(typed.Bytes), "The text holds", withoutByte);
}

std::optional<StorableQuestion> QuestionBeforeReplacing(
    const Workspace& work, std::string_view replacement,
    const std::vector<std::string>& withoutByte) {
    if (!work.HasFile()) return std::nullopt;
    return Question(work, replacement, "The replacement holds", withoutByte);
}

std::string WithStorableSubstitutes(const Workspace& work, std::string_view text) {
    return WithTypographicSubstitutes(text, work.CurrentTextSettings());
}

std::array<bool, 256> StorableNow(const Workspace& work) {
    return StorableCharacters(work.CurrentTextSettings());
}

}  // namespace korvat
