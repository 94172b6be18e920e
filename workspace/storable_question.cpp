/*
 * Builds the question shown before text is stored that the current settings would alter. Both
 * entry points check that there is something to store into and pass the text to Question, which
 * reduces the altered characters to distinct ones, looks for a storable substitute for each and
 * writes the list and the explanation of the buttons. An answer of nullopt means there is nothing
 * to ask.
 */
#include "workspace/storable_question.h"

#include <array>
#include <vector>

#include "transcoding/blanks.h"
#include "transcoding/storable_text.h"

namespace korvat {

namespace {

// Enough to see what is wrong; the rest is counted.
constexpr std::size_t kNamedAtMost = 12;

std::string Name(unsigned char byte) { return CharacterForMessage(byte); }

bool IsLineBreak(unsigned char byte) { return byte == '\r' || byte == '\n'; }

// The characters that storing alters, each once, in the order they appear
// (CR and LF, both a line break, once between them).
std::vector<AlteredCharacter> DistinctAltered(std::string_view text, const TextSettings& settings) {
    // Seen bytes are marked in a table indexed by byte value. CR is filed under LF, so a text with
    // "\r\n" yields one line break entry, holding whichever byte came first.
    std::vector<AlteredCharacter> distinct;
    std::array<bool, 256> seen{};
    for (const AlteredCharacter& altered : FindAlteredCharacters(text, settings)) {
        const unsigned char key = IsLineBreak(altered.Byte) ? '\n' : altered.Byte;
        if (seen[key]) continue;
        seen[key] = true;
        distinct.push_back(altered);
    }
    return distinct;
}

// The substitute the settings can store for a character, empty when none.
std::string StorableSubstitute(unsigned char byte, const TextSettings& settings) {
    const std::string one(1, static_cast<char>(byte));
    const std::string substituted = WithTypographicSubstitutes(one, settings);
    // Substitution that leaves the character unchanged means that the settings have no storable
    // substitute for it.
    if (substituted == one) return {};
    std::string named;
    // A substitute may be longer than one character, so each of its bytes is named in turn.
    for (const char c : substituted) named += Name(static_cast<unsigned char>(c));
    return named;
}

// "« becomes a space, substitute \"": one line of the list.
std::string Becomes(const AlteredCharacter& altered, const std::string& substitute) {
    if (IsLineBreak(altered.Byte)) return "a line break becomes spaces";
    // A space is spelled out because it would be invisible in the list.
    const std::string shown = altered.Shown == ' ' ? "a space" : Name(altered.Shown);
    std::string line = Name(altered.Byte) + " becomes " + shown;
    if (!substitute.empty()) line += ", substitute " + substitute;
    return line;
}

// `holder` opens the sentence, as in "The text holds characters that cannot be stored...".
// Characters in `withoutByte` are listed first; they need their own list because the text already
// carries them as "?", which no longer tells what was typed.
std::optional<StorableQuestion> Question(const Workspace& work, std::string_view text,
                                         const std::string& holder,
                                         const std::vector<std::string>& withoutByte) {
    if (text.empty()) return std::nullopt;
    const TextSettings settings = work.CurrentTextSettings();
    const std::vector<AlteredCharacter> distinct = DistinctAltered(text, settings);
    if (distinct.empty() && withoutByte.empty()) return std::nullopt;

    StorableQuestion question;
    std::vector<std::string> lines;
    lines.reserve(withoutByte.size() + distinct.size());
    for (const std::string& character : withoutByte) lines.push_back(character + " becomes ?");
    for (const AlteredCharacter& altered : distinct) {
        const std::string substitute = StorableSubstitute(altered.Byte, settings);
        // Gathered over all distinct characters, including those past the twelve that are named,
        // so the button is offered even if the only substitute belongs to an unnamed one.
        question.OffersSubstitutes = question.OffersSubstitutes || !substitute.empty();
        lines.push_back(Becomes(altered, substitute));
    }
    question.Text = holder +
                    " characters that cannot be stored as written with the current "
                    "settings:\n";
    // Both kinds of lines share the limit: of 15 lines, 12 are written, followed by "and 3 more".
    for (std::size_t i = 0; i < lines.size() && i < kNamedAtMost; ++i)
        question.Text += "    " + lines[i] + "\n";
    if (lines.size() > kNamedAtMost)
        question.Text += "    and " + std::to_string(lines.size() - kNamedAtMost) + " more\n";
    question.Text += "\n";
    if (question.OffersSubstitutes) {
        question.Text += std::string(kUseSubstitutesButton) +
                         ": each substitute in its place, the others as above.\n";
    }
    // The std::string conversion is needed to start the concatenation, since two character
    // pointers cannot be added.
    question.Text += std::string(kStoreAnywayButton) + ": every character as above.\n" +
                     kBackToTextButton + ": store nothing.";
    return question;
}

}  // namespace

std::optional<StorableQuestion> QuestionBeforeStoring(const Workspace& work, const TypedText& typed,
                                                      const std::vector<std::string>& withoutByte) {
    // A negative key means that the rows select no entry, so there is nothing to store into and no
    // question.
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

// Indexed by the unsigned byte value. The result reflects the settings at the time of the call, so
// it has to be fetched again when they change.
std::array<bool, 256> StorableNow(const Workspace& work) {
    return StorableCharacters(work.CurrentTextSettings());
}

}  // namespace korvat
