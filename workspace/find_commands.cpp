/*
 * Runs Find String, Find All, the filter's results list and the replace preview over a workspace.
 * The searches compile the pattern first and stop with a message if it is invalid; SearchTexts
 * then feeds them each entry's text, and ResultRows turns the entries found into list lines. Only
 * FindString changes the workspace, by storing where the next search resumes.
 */
#include "workspace/find_commands.h"

#include "document/display_rows.h"
#include "transcoding/cp1251.h"

namespace korvat {

namespace {

const char* const kBadPattern = "Invalid regular expression: ";

Notice Message(std::string text) { return {Notice::Kind::Message, std::move(text)}; }

// The text a search under the options reads for an entry, within the filter.
class SearchTexts {
  public:
    SearchTexts(const Workspace& work, const FindOptions& options, const EntryFilter& within)
        : texts_(work), in_original_(options.InOriginal) {
        // Built only for an active filter: an inactive one passes every entry, and building a run
        // can mean gathering the whole Problems list.
        if (within.Active()) filter_.emplace(work, within);
    }
    // An entry outside the filter and one without an original both give nullopt. The filter tests
    // its own field, so it may pass an entry on its translation while the search reads the
    // original.
    std::optional<std::string_view> operator()(std::size_t table, std::size_t key) {
        if (filter_ && !filter_->Passes(table, key)) return std::nullopt;
        if (in_original_) return texts_.Original(table, key);
        return texts_.Translation(table, key);
    }

  private:
    ShownTexts texts_;
    bool in_original_;
    std::optional<FilterRun> filter_;
};

// The rows of a results list, for entries in table order: each table's
// display rows are looked up once, however many of its entries are listed.
class ResultRows {
  public:
    explicit ResultRows(const Workspace& work) : work_(work) {}

    // Turns the key into a display row by inverting Order(): with {2, 0, 1}, key 2 is at row 0,
    // key 0 at row 1 and key 1 at row 2. The inverse is kept for the last table only, so entries
    // that jump between tables still get correct rows but cost a rebuild at each jump.
    FoundRow Of(const EntryRef& entry, std::string text, std::vector<TextSpan> spans) {
        const TTable& table = work_.Document().Tables[static_cast<std::size_t>(entry.Table)];
        if (entry.Table != table_) {
            table_ = entry.Table;
            name_ = TableName(table);
            row_of_key_.assign(table.Keys().size(), -1);
            for (std::size_t row = 0; row < table.Order().size(); ++row)
                row_of_key_[static_cast<std::size_t>(table.Order()[row])] = static_cast<int>(row);
        }
        return {{entry.Table, row_of_key_[static_cast<std::size_t>(entry.Key)]},
                name_,
                table.Key(static_cast<std::size_t>(entry.Key)).Name(),
                std::move(text),
                std::move(spans)};
    }

  private:
    const Workspace& work_;
    int table_ = -1;
    std::string name_;
    std::vector<int> row_of_key_;
};

// True means the pattern is unusable and the message is already added, so the caller returns at
// once.
bool ReportInvalid(const TextMatcher& matcher, Notices& shown) {
    if (matcher.Error().empty()) return false;
    shown.push_back(Message(kBadPattern + matcher.Error()));
    return true;
}

}  // namespace

FindOutcome Workspace::FindString(int tableRow, std::string_view needle, const FindOptions& options,
                                  const EntryFilter& within) {
    FindOutcome outcome;
    TextMatcher matcher(needle, options);
    if (ReportInvalid(matcher, outcome.Shown)) return outcome;
    SearchTexts texts(*this, options, within);
    // std::ref hands over this one object, so the marks its filter has loaded are not copied along
    // with it.
    outcome.Hit = FindNextMatch(document_, tableRow, find_resume_index_, matcher,
                                options.WrapAround, std::ref(texts));
    // A miss puts the index back to 0. An invalid pattern returns earlier and leaves the index as
    // it was.
    find_resume_index_ = outcome.Hit ? outcome.Hit->Hit.ResumeIndex : 0;
    if (!outcome.Hit) outcome.Shown.push_back(Message(kNothingFoundMessage));
    return outcome;
}

FindAllOutcome FindAll(const Workspace& work, std::string_view needle, const FindOptions& options,
                       const EntryFilter& within) {
    FindAllOutcome outcome;
    TextMatcher matcher(needle, options);
    if (ReportInvalid(matcher, outcome.Shown)) return outcome;
    SearchTexts texts(work, options, within);
    ResultRows rows(work);
    // The loop takes a non-const reference so that texts and spans can be moved out of the
    // temporary result.
    for (FoundEntry& found : FindAllMatches(work.Document(), matcher, std::ref(texts)))
        outcome.Rows.push_back(rows.Of(found.Entry, std::move(found.Text), std::move(found.Spans)));
    if (outcome.Rows.empty()) outcome.Shown.push_back(Message(kNothingFoundMessage));
    return outcome;
}

std::vector<FoundRow> FilterResults(const Workspace& work, const EntryFilter& filter) {
    std::vector<FoundRow> rows;
    ShownTexts texts(work);
    ResultRows results(work);
    // Each row was just taken from its table's Order(), so the key is used without a check for a
    // negative value. The line shows the translation, whichever field the filter tests, and has no
    // spans to highlight.
    for (const RowRef& row : FilteredAllTables(work, filter)) {
        const int key = work.KeyAt(row.TableRow, row.EntryRow);
        const EntryRef entry{row.TableRow, key};
        rows.push_back(
            results.Of(entry,
                       std::string(texts.Translation(static_cast<std::size_t>(row.TableRow),
                                                     static_cast<std::size_t>(key))),
                       {}));
    }
    return rows;
}

ReplacePreview PreviewReplace(const Workspace& work, int tableRow, std::string_view find,
                              std::string_view replacement, const FindOptions& options,
                              ReplaceScope scope) {
    ReplacePreview preview;
    TextMatcher matcher(find, options);
    if (ReportInvalid(matcher, preview.Shown)) return preview;
    const GxtDocument& doc = work.Document();
    preview.Hits =
        PlanReplace(doc, tableRow, scope, matcher, replacement, work.CurrentTextSettings());
    // With 5 tables and table 2 chosen, the count is 1 for the chosen table, 5 for the whole file
    // and 3 (tables 2 to 4) for the remaining scope. A row outside the document leaves 0 in every
    // scope.
    if (tableRow >= 0 && tableRow < doc.TableCount())
        preview.TablesSearched = scope == ReplaceScope::ChosenTable ? 1
                                 : scope == ReplaceScope::WholeFile ? doc.TableCount()
                                                                    : doc.TableCount() - tableRow;
    ResultRows rows(work);
    // Rows keeps the order of Hits, so the same index means the same replacement in both. The text
    // is copied because Hits keeps its own.
    for (const ReplaceHit& hit : preview.Hits)
        preview.Rows.push_back(rows.Of(hit.Entry, hit.After, hit.Replaced));
    return preview;
}

}  // namespace korvat
