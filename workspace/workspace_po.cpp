// The PO exchange of the workspace: "Export (PO)..." and "Import (PO)...".
#include "base/errors.h"
#include "interchange/po_export.h"
#include "interchange/po_import.h"
#include "transcoding/cp1251.h"
#include "workspace/attempt.h"
#include "workspace/workspace.h"

namespace korvat {

namespace {

// Exports one table to a PO file, imports a PO file into the document, and words the messages for
// both. Export reads the table, its paired original and the entry states, and leaves the document
// as it is. Import edits the texts inside CommitTextChangesWith and returns the record changes
// from the same callback, then sorts the outcome into conflicts, refusal, no entries or a report.
// Both add their messages to the caller's notices.
std::string LeftOutMessage(const TTable& table, const std::vector<std::uint32_t>& leftOut) {
    std::string message =
        "Not exported: their text holds the byte 0x04, which no PO file can hold:";
    const std::string name = Cp1251ToUtf8(TableName(table));
    for (const std::uint32_t hash : leftOut) message += "\r\n" + name + "/" + HexKeyName(hash);
    return message;
}

// One box for the whole import: the .txt import's message for one table;
// for more, the total, and the count of each table in a list.
Notice PoImportReport(const GxtDocument& doc, const std::vector<PoTableCount>& tables) {
    if (tables.size() == 1)
        return {Notice::Kind::Message,
                ImportAppliedMessage(doc.Tables[tables[0].TableIndex], tables[0].Replaced)};
    // The total goes in the text and the tables in the lines: two tables with 3 and 4 replaced
    // entries give two lines and a total of 7.
    Notice report;
    int replaced = 0;
    for (const PoTableCount& count : tables) {
        replaced += count.Replaced;
        report.Lines.push_back(Cp1251ToUtf8(TableName(doc.Tables[count.TableIndex])) + ": " +
                               std::to_string(count.Replaced));
    }
    report.Text = "В ваш GXT файл в " + std::to_string(tables.size()) + " таблицах заменены " +
                  std::to_string(replaced) + " строк(и).\r\nСохраните изменения.";
    return report;
}

// The conflicts of a PO file that was exported before the entries changed
// here, as the question whether to overwrite them.
std::string ConflictQuestion(const std::vector<std::string>& conflicts) {
    // Keeps the question box short: of 12 conflicts the first 10 are listed, followed by "... and
    // 2 more".
    constexpr std::size_t kListed = 10;
    std::string question = std::to_string(conflicts.size()) +
                           " entries were changed here since the PO file was exported:";
    for (std::size_t i = 0; i < conflicts.size() && i < kListed; ++i)
        question += "\r\n" + conflicts[i];
    if (conflicts.size() > kListed)
        question += "\r\n... and " + std::to_string(conflicts.size() - kListed) + " more";
    return question + "\r\nOverwrite them with the texts of the PO file?";
}

}  // namespace

bool Workspace::ExportPoTable(int tableRow, const std::filesystem::path& file, Notices& shown) {
    const TTable* table = TableAt(tableRow);
    // Without a table or an original the export ends here, with no notice added.
    if (table == nullptr || !HasOriginal()) return false;
    const Original::TablePairing original = Source()->Pair(TableName(*table));
    // A table with no partner in the original is still exported, with a null original passed
    // below.
    const std::optional<TTable> originalTable =
        original.Table != nullptr ? std::optional<TTable>(original.Table->Copy()) : std::nullopt;
    PoExportOptions options;
    options.Settings = CurrentTextSettings();
    options.NameComments = KeyNamesActive();
    options.States = &states_;
    // Set only at the end of the attempt, so it stays false when the export does not get that far.
    bool replacedLink = false;
    Attempt(shown, [&] {
        // The namespace is needed: inside this method the plain name would find the member, not
        // the free function.
        const PoExport written =
            korvat::ExportPoTable(*table, originalTable ? &*originalTable : nullptr, options, file);
        if (!written.LeftOut.empty())
            shown.push_back({Notice::Kind::Message, LeftOutMessage(*table, written.LeftOut)});
        if (!written.Written)
            shown.push_back({Notice::Kind::Message, "Nothing to translate in " +
                                                        Cp1251ToUtf8(TableName(*table)) +
                                                        ": no PO file was written."});
        replacedLink = written.ReplacedLink;
    });
    return replacedLink;
}

// Returns the index of the first table in the file's outcome, or nothing when no import took
// place. An empty result with conflictQuestion filled in means the user has to be asked; calling
// again with overwrite set carries the answer.
std::optional<int> Workspace::ImportPoFile(const std::filesystem::path& file, Notices& shown,
                                           bool overwrite, std::string* conflictQuestion) {
    PoImportOutcome outcome;
    PoImportOptions options;
    options.Overwrite = overwrite;
    options.States = &states_;
    CommitTextChangesWith([&](GxtDocument& doc) {
        outcome = ImportPoFiles(doc, {file}, CurrentTextSettings(), options);
        // The records, with the texts: one step of Undo.
        Change records;
        // RecordChange only builds the step. The states change when CommitEdited commits it after
        // the texts, and a record equal to the present one adds nothing.
        for (const PoRecordChange& change : outcome.Records)
            records.Append(RecordChange(change.Table, static_cast<int>(change.Key), change.Record));
        return records;
    });
    if (!outcome.Applied) {
        // A caller that passes no conflictQuestion gets the outcome's message as a notice instead.
        if (!outcome.Conflicts.empty() && conflictQuestion != nullptr) {
            *conflictQuestion = ConflictQuestion(outcome.Conflicts);
            return std::nullopt;
        }
        shown.push_back({Notice::Kind::Message, outcome.Message});
        return std::nullopt;
    }
    // One file was passed to the import, so the first outcome is the only one of interest.
    const std::vector<PoTableCount>& tables = outcome.Files.front().Tables;
    if (tables.empty()) {
        shown.push_back({Notice::Kind::Message, "The PO file names no entry."});
        return std::nullopt;
    }
    Notice report = PoImportReport(document_, tables);
    // In the same box: nothing is left without a word.
    if (outcome.FuzzyLeft > 0)
        report.Text += "\r\n" + std::to_string(outcome.FuzzyLeft) +
                       " fuzzy entries were left as they were (the first at " +
                       outcome.FirstFuzzyLeft + ").";
    shown.push_back(std::move(report));
    return tables.front().TableIndex;
}

}  // namespace korvat
