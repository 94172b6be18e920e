// The workspace's commands on the original: opening and closing it, and what
// the window shows of it (the pane, the marks, the progress, the next
// untranslated entry).

#include <algorithm>

#include "document/cut_short_warning.h"
#include "document/display_rows.h"
#include "transcoding/cp1251.h"
#include "transcoding/text_rule.h"
#include "workspace/attempt.h"
#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {

const char* const kNotInOriginal = "Not in the original";
const char* const kNoUntranslatedMessage = "No untranslated entries.";

namespace {

std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    // The space goes before each token but the first, so ~r~ and ~g~ give "~r~ ~g~" with nothing
    // to trim.
    for (const auto& token : tokens) out += (out.empty() ? "" : " ") + token;
    return out;
}

// "Tokens: missing ~r~, extra ~g~" for the line under the text box.
std::string TokenLine(std::string_view translation, std::string_view original) {
    // Reported in place of the comparison, so the line never holds both.
    if (HasOddTildes(translation)) return "Tokens: an odd number of ~";
    const TokenDifference difference = CompareTokens(original, translation);
    if (difference.Empty()) return {};
    std::string line = "Tokens: ";
    if (!difference.Missing.empty()) line += "missing " + Joined(difference.Missing);
    if (!difference.Extra.empty())
        line += (difference.Missing.empty() ? "" : ", ") + std::string("extra ") +
                Joined(difference.Extra);
    return line;
}

// The states of a table's entries by key; empty when none has one.
std::vector<EntryState> KeyStatesOf(const EntryStates& states, const TTable& table) {
    // An empty result spares a vector full of None; Given and StateAt below both read empty as "no
    // entry has a state".
    if (states.TableNamed(TableName(table)) == nullptr) return {};
    return StatesOf(states, table);
}

// Returns a pointer into the caller's vector, which must outlive its use. A temporary lives to the
// end of the full expression, so Given(KeyStatesOf(...)) may be written as an argument of a call
// but its result must not be kept.
KeyStates Given(const std::vector<EntryState>& states) {
    return states.empty() ? nullptr : &states;
}

EntryState StateAt(const std::vector<EntryState>& states, std::size_t key) {
    return states.empty() ? EntryState::None : states[key];
}

}  // namespace

// Reads into a local view and puts it in place only after the checks, so a rejected file or one of
// the other game leaves the open original as it was. The folder is remembered before that, so the
// next dialog starts there even when the opening fails.
Notices Workspace::OpenOriginal(const std::filesystem::path& path) {
    Notices shown;
    original_folder_ = path.parent_path();
    Attempt(shown, [&] {
        GxtView view;
        const ReadOutcome outcome = view.Read(path);
        if (!outcome.Accepted) {
            shown.push_back({Notice::Kind::Message, outcome.RejectMessage});
            return;
        }
        if (HasFile() && view.SixteenBit() != IsSixteenBit(document_)) {
            shown.push_back({Notice::Kind::Message, OtherGameMessage(path, view.SixteenBit())});
            return;
        }
        if (const std::optional<int> cut = view.CutShortFrom()) {
            const auto& tables = view.Tables();
            // The index is checked before use; one outside the tables that were read gives the
            // warning an empty name.
            const std::string name = *cut >= 0 && *cut < static_cast<int>(tables.size())
                                         ? Cp1251ToUtf8(tables[*cut].Name())
                                         : std::string();
            shown.push_back({Notice::Kind::Warning, CutShortWarning(PathText(path), *cut, name)});
        }
        Original opened(path, std::move(view));  // built whole before the old one goes
        opened.StartMemory();
        // Destroying the old original stops its memory build, if still running, and joins the
        // thread. The new build goes on undisturbed through the move, as the view it reads stays
        // where it is on the heap.
        original_.reset();
        original_.emplace(std::move(opened));
        // Counts made against the former original no longer hold.
        ForgetProgress();
    });
    return shown;
}

// Takes the game of the current file to be the opposite of the original's, so it may be called
// only when the two differ: with originalSixteenBit true, the original is named as GTA IV and the
// current file as GTA SA.
std::string Workspace::OtherGameMessage(const std::filesystem::path& original,
                                        bool originalSixteenBit) const {
    const auto game = [](bool sixteenBit) { return sixteenBit ? "GTA IV" : "GTA SA"; };
    return "The original " + PathText(original) + " is a " + game(originalSixteenBit) +
           " file and " + PathText(current_file_) + " a " + game(!originalSixteenBit) +
           " file: an original must be of the same game as the translation.";
}

void Workspace::CloseOriginalOfOtherGame(Notices& shown) {
    if (!original_ || original_->View().SixteenBit() == IsSixteenBit(document_)) return;
    // The message reads the file name from the original, so it is built before CloseOriginal.
    shown.push_back(
        {Notice::Kind::Message,
         OtherGameMessage(original_->File(), original_->View().SixteenBit()) + " It is closed."});
    CloseOriginal();
}

OriginalPane Workspace::OriginalOf(int tableRow, int entryRow) const {
    OriginalPane pane;
    const TTable* table = TableAt(tableRow);
    const int key = KeyAt(tableRow, entryRow);
    if (!original_ || key < 0) return pane;
    const KeyView entry = table->Key(static_cast<std::size_t>(key));
    const auto text = original_->TextFor(TableName(*table), entry.Hash());
    if (!text) {
        pane.Text = kNotInOriginal;
        return pane;
    }
    pane.Found = true;
    TextSettings settings = CurrentTextSettings();
    // The original has a decoding switch of its own; the other display settings are shared with
    // the translation.
    settings.Usedecoding = decode_original_;
    pane.Text = DecodeForDisplay(*text, settings);
    const EntryState state = states_.StateOf(AddressOf(*table, static_cast<std::size_t>(key)));
    // Tokens stays empty for an entry that still counts as untranslated.
    if (!IsUntranslated(entry.Text(), *text, state)) pane.Tokens = TokenLine(entry.Text(), *text);
    return pane;
}

std::vector<EntryMark> Workspace::MarksOf(int tableRow) const {
    const TTable* table = TableAt(tableRow);
    if (table == nullptr) return {};
    const std::vector<EntryState> states = KeyStatesOf(states_, *table);
    std::vector<EntryMark> byKey;
    if (original_) {
        // The status bar shows the file's progress beside the marks: the
        // tables not counted yet are counted with them.
        byKey = MarkAndCountUncounted(table, Given(states));
        // The marks count the table's progress too: an entry is untranslated
        // or needs review exactly when it is marked so.
        Progress counted;
        // Fills the same slot as Original::ProgressOf and so must agree with it. Four counted
        // entries marked None, Tokens, Untranslated and NeedsReview give Total 4 and Translated 2;
        // NotInOriginal counts as translated too.
        for (std::size_t k = 0; k < byKey.size(); ++k) {
            if (!CountsInProgress(StateAt(states, k))) continue;
            ++counted.Total;
            if (byKey[k] != EntryMark::Untranslated && byKey[k] != EntryMark::NeedsReview)
                ++counted.Translated;
        }
        ProgressSlot(tableRow) = counted;
    } else {
        // Without an original only the entries that need review are marked.
        if (std::find(states.begin(), states.end(), EntryState::NeedsReview) == states.end())
            return {};
        // One element for each state. The last loop indexes byKey by key, so this relies on
        // StatesOf giving a state for every key of the table.
        byKey.assign(states.size(), EntryMark::None);
        for (std::size_t k = 0; k < states.size(); ++k)
            if (states[k] == EntryState::NeedsReview) byKey[k] = EntryMark::NeedsReview;
    }
    std::vector<EntryMark> marks;
    marks.reserve(table->Order().size());
    // Marks are worked out by key index but returned by displayed row: with Order {2, 0, 1} the
    // first mark is byKey[2].
    for (const std::int32_t key : table->Order())
        marks.push_back(byKey[static_cast<std::size_t>(key)]);
    return marks;
}

// The cache is sized on first use, and a change in the number of tables drops every count, since a
// row may then mean another table. tableRow is not checked here and must be a row of the document.
// The reference holds until the cache is next resized.
std::optional<Progress>& Workspace::ProgressSlot(int tableRow) const {
    if (progress_.size() != document_.Tables.size())
        progress_.assign(document_.Tables.size(), std::nullopt);
    return progress_[static_cast<std::size_t>(tableRow)];
}

// The generation rises even when no slot is cleared, because ProblemList compares it to learn that
// its findings are out of date. A row outside the cache leaves the counts alone.
void Workspace::ForgetProgress(int tableRow) {
    ++generation_;
    if (tableRow >= 0 && tableRow < static_cast<int>(progress_.size()))
        progress_[static_cast<std::size_t>(tableRow)].reset();
}

Progress Workspace::TableProgress(int tableRow) const {
    const TTable* table = TableAt(tableRow);
    if (!original_ || table == nullptr) return {};
    auto& counted = ProgressSlot(tableRow);
    // Counted at the first request and kept until ForgetProgress, or a change in the number of
    // tables, empties the slot.
    if (!counted) counted = original_->ProgressOf(*table, Given(KeyStatesOf(states_, *table)));
    return *counted;
}

std::vector<EntryMark> Workspace::MarkAndCountUncounted(const TTable* marked,
                                                        KeyStates markedStates) const {
    // One pass: a text shared by many entries, in any table, is compared once.
    TextPairs pairs;
    for (int t = 0; t < document_.TableCount(); ++t) {
        const TTable& table = document_.Tables[static_cast<std::size_t>(t)];
        // The marked table is left out because MarksOf counts it from its marks; with a null
        // marked no table is left out.
        if (&table != marked && !ProgressSlot(t))
            ProgressSlot(t) =
                original_->ProgressOf(table, Given(KeyStatesOf(states_, table)), pairs);
    }
    if (marked == nullptr) return {};
    return original_->KeyMarks(*marked, markedStates, pairs);
}

Progress Workspace::FileProgress() const {
    Progress progress;
    if (!original_) return progress;
    // Fills the empty slots first with one shared TextPairs, so the calls below only read the
    // cache. Without this each table would be counted with comparisons of its own.
    MarkAndCountUncounted(nullptr);
    for (int t = 0; t < document_.TableCount(); ++t) progress += TableProgress(t);
    return progress;
}

std::optional<RowRef> Workspace::NextUntranslated(int tableRow, int entryRow) const {
    const int tables = document_.TableCount();
    // The check for no tables also keeps the remainder in the loop from dividing by zero.
    if (!original_ || tables == 0) return std::nullopt;
    const int firstTable = tableRow < 0 || tableRow >= tables ? 0 : tableRow;
    // Stops at untranslated entries and at entries that need review.
    TextPairs pairs;
    const auto untranslatedAt = [&](const TTable& table, const Original::TablePairing& pairing,
                                    const std::vector<EntryState>& states, int row) {
        const int key = KeyAtRow(table, row);
        if (key < 0) return false;
        const KeyView entry = table.Key(static_cast<std::size_t>(key));
        const EntryState state = StateAt(states, static_cast<std::size_t>(key));
        return state == EntryState::NeedsReview ||
               pairing.Untranslated(entry.Hash(), entry.Text(), state, pairs);
    };
    // Every table once from the chosen one on, and the chosen one again for
    // the rows up to the chosen row.
    for (int step = 0; step <= tables; ++step) {
        // With three tables and table 1 chosen, the steps visit 1, 2, 0 and 1 again.
        const int t = (firstTable + step) % tables;
        const TTable& table = document_.Tables[static_cast<std::size_t>(t)];
        const auto pairing = original_->Pair(TableName(table));
        const std::vector<EntryState> states = KeyStatesOf(states_, table);
        const int rows = static_cast<int>(table.Order().size());
        const int from = step == 0 ? std::max(entryRow + 1, 0) : 0;
        // With row 4 chosen out of 10, the first step takes rows 5 to 9 and the last one rows 0 to
        // 4, so the chosen row itself is tried last. The clamps allow an entryRow of -1, where the
        // first step takes all rows and the last none, and one past the end, where it is the other
        // way round.
        const int to = step == tables ? std::min(std::max(entryRow + 1, 0), rows) : rows;
        for (int row = from; row < to; ++row)
            if (untranslatedAt(table, pairing, states, row)) return RowRef{t, row};
    }
    return std::nullopt;
}

}  // namespace korvat
