/*
 * Turns parsed PO messages into replacements of GXT entry texts, in two phases. PoImportPlan
 * parses one file at a time, matches its messages to entries and collects texts, record changes
 * and conflicts while the document stays as it is; the first fault ends the import with an error.
 * Once the files have passed and no conflict blocks the import, Finish has the plan store its
 * texts and fill the outcome. The plan's per-file vectors grow together, so the last element of
 * each belongs to the file being read.
 */
#include "interchange/po_import.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>

#include "document/entry_state.h"
#include "document/hash_index.h"
#include "document/tables_by_name.h"
#include "filesystem/file_io.h"
#include "interchange/import_file.h"
#include "interchange/import_storage.h"
#include "interchange/message_quote.h"
#include "interchange/po_reader.h"
#include "interchange/po_strings.h"
#include "transcoding/blanks.h"
#include "transcoding/cp1251.h"
#include "transcoding/storable_text.h"
#include "transcoding/utf8.h"

namespace korvat {

namespace {

// A msgstr that passed every check, waiting for the whole import to pass.
struct PlannedText {
    int Table = -1;
    std::size_t Entry = 0;
    std::string Text;  // screen text, Windows-1251, trimmed
};

// Where a msgctxt was first met, so that a repeat can be reported with the earlier place. File is
// an index into the plan's files_.
struct FirstSeen {
    std::size_t File = 0;
    int Line = 0;
};

std::string Quoted(std::string_view utf8) { return QuotedForMessage(utf8); }

// The offset in `utf8` of its character number `index` (from 0).
std::size_t OffsetOfCharacter(std::string_view utf8, std::size_t index) {
    // An index past the last character gives the size of the text, since the loop also ends there.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < utf8.size(); ++i) NextUtf8CodePoint(utf8, pos);
    return pos;
}

// A character for a message: "X" (U+XXXX), or the code alone for a control
// character, which could disturb a terminal.
std::string CharacterName(char32_t code) {
    // Room for "U+", eight hexadecimal digits and the terminator. Four digits are only the least
    // width: 0x9 gives U+0009, while 0x1F600 gives U+1F600.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return name;
    std::string shown = "\"";
    AppendUtf8(shown, code);
    return shown + "\" (" + name + ")";
}

// The charset a header declares, or empty.
std::string_view HeaderCharset(std::string_view header) {
    const std::size_t at = header.find("charset=");
    if (at == std::string_view::npos) return {};
    // Skips the eight characters of "charset=". The value ends at a blank, a semicolon or the end
    // of the line: "text/plain; charset=UTF-8\n" gives "UTF-8". With none of these after it, the
    // rest of the header is taken.
    std::string_view value = header.substr(at + 8);
    return value.substr(0, value.find_first_of(" ;\n\t\r"));
}

bool IsUtf8Name(std::string_view charset) {
    return Cp1251EqualIgnoringCase(charset, "UTF-8") || Cp1251EqualIgnoringCase(charset, "UTF8");
}

// The changes an import would make, gathered by AddFile and carried out by ApplyTo. Planned texts
// refer to tables and entries by index, so ApplyTo must get the document the plan was made from,
// with its tables and entries still in the same places. The plan holds references to the document,
// settings and options, which must outlive it.
class PoImportPlan {
  public:
    PoImportPlan(const GxtDocument& doc, const TextSettings& settings,
                 const PoImportOptions& options)
        : doc_(doc),
          settings_(settings),
          options_(options),
          display_(DisplayTable(settings)),
          storable_(StorableCharacters(settings)),
          tables_(doc),
          indexes_(doc.Tables.size()),
          lastFileNaming_(doc.Tables.size(), 0) {}

    // Checks one file and plans its texts; false (with Error()) on the first fault.
    bool AddFile(const std::filesystem::path& file, std::string_view bytes) {
        // The four per-file vectors grow before anything is parsed, because Fail, AddMessage and
        // PlanRecord write to or name the last element.
        files_.push_back(file);
        planned_.emplace_back();
        records_.emplace_back();
        named_.emplace_back();
        const PoContents contents = ParsePo(bytes);
        bool headerSeen = false;
        bool entrySeen = false;
        for (const PoMessage& message : contents.Messages) {
            if (message.IsHeader()) {
                // A header is accepted at any position in the file, but only once. It does not
                // count as an entry, so a file with nothing else still fails below.
                if (headerSeen) return Fail(message.IdLine, "a second header entry");
                headerSeen = true;
                if (!CheckHeader(message)) return false;
                continue;
            }
            entrySeen = true;
            if (!AddMessage(message)) return false;
        }
        // The parser returns the messages it completed before a syntax error. They are checked
        // first, so a fault in one of them is reported ahead of the syntax error further down the
        // file.
        if (contents.Error) return Fail(contents.Error->Line, contents.Error->Message);
        if (!entrySeen) {
            // An empty file, or a header alone: most likely not the file meant.
            error_ = files::MessagePath(file) + " names no entry";
            return false;
        }
        return true;
    }

    const std::string& Error() const { return error_; }

    // Copies the counts and conflicts instead of moving them, and serves both a stopped import and
    // an applied one.
    void Summarize(PoImportOutcome& outcome) const {
        outcome.FuzzyLeft = fuzzyLeft_;
        outcome.FirstFuzzyLeft = firstFuzzyLeft_;
        outcome.Unchecked = unchecked_;
        outcome.Conflicts = conflicts_;
    }

    // Conflicts stop the import unless they are to be overwritten.
    bool StoppedByConflicts() const { return !conflicts_.empty() && !options_.Overwrite; }

    // Stores the texts file by file in the order they were added. The records are moved out to the
    // outcome, so a plan can be applied only once.
    void ApplyTo(GxtDocument& doc, PoImportOutcome& outcome) {
        ImportedTexts texts(StorageTable(settings_));
        // Table -> its count in the file at hand; set for the tables it names
        // before they are looked up, so one serves every file.
        std::vector<std::size_t> slot(doc.Tables.size());
        for (std::size_t f = 0; f < files_.size(); ++f) {
            PoFileCount count{files_[f], {}};
            // A table the file names gets a count even when none of its texts is replaced. For a
            // file that names table 5 and then table 2, slot[5] becomes 0 and slot[2] becomes 1.
            for (const int table : named_[f]) {
                slot[table] = count.Tables.size();
                count.Tables.push_back({table, 0});
            }
            for (const PlannedText& text : planned_[f]) {
                // AddMessage lists a table in named_ before it plans a text for it, so this slot
                // was set for the file at hand and is not left over from an earlier one.
                int& replaced = count.Tables[slot[text.Table]].Replaced;
                replaced += texts.Store(
                    doc.Tables[text.Table], [&](auto visit) { visit(text.Entry); }, text.Text);
            }
            outcome.Files.push_back(std::move(count));
            for (auto& record : records_[f]) outcome.Records.push_back(std::move(record));
        }
    }

  private:
    bool CheckHeader(const PoMessage& header) {
        const std::string_view charset = HeaderCharset(header.Str);
        // A header without a charset, or with the CHARSET placeholder of a gettext template, is
        // let through. A msgstr that is to be stored must still decode as UTF-8, or CheckedText
        // refuses it.
        if (charset.empty() || charset == "CHARSET" || IsUtf8Name(charset)) return true;
        return Fail(header.StrLine, "the file is in " + Quoted(charset) +
                                        ", not UTF-8 (msgconv --to-code=UTF-8 converts it)");
    }

    // The order of the tests decides what counts as a fault. The msgctxt must name an existing
    // entry, once only, even for an untranslated or fuzzy message. Empty, unchanged and skipped
    // fuzzy texts are then passed over with true, and conflicts are noted. Only a text that is
    // really to be stored must pass CheckedText, so an unstorable character in a message that is
    // passed over does not stop the import.
    bool AddMessage(const PoMessage& message) {
        if (!message.Context) {
            return Fail(message.IdLine, "an entry without msgctxt, which names no GXT entry");
        }
        const std::string& context = *message.Context;
        const std::optional<PoEntryName> name = ParsePoContext(context);
        if (!name) {
            return Fail(
                message.ContextLine,
                "msgctxt " + Quoted(context) + " is not TABLE/KEY (KEY in upper-case hexadecimal)");
        }
        const std::optional<int> table = tables_.Find(name->TableName);
        if (!table) {
            return Fail(message.ContextLine, "msgctxt " + Quoted(context) +
                                                 ": the GXT file holds no table " +
                                                 Quoted(Cp1251ToUtf8(name->TableName)));
        }
        // files_.size() is the number of the current file counted from 1, which leaves 0 for a
        // table not named yet. In the second file, the first message for a table changes its mark
        // from 0 or 1 to 2, and later messages find 2 and do not list the table again.
        if (lastFileNaming_[*table] != files_.size()) {
            lastFileNaming_[*table] = files_.size();
            named_.back().push_back(*table);
        }
        const std::size_t* entry = Index(*table).NthEntry(name->Hash, name->Occurrence);
        if (entry == nullptr) {
            return Fail(message.ContextLine, "msgctxt " + Quoted(context) + ": table " +
                                                 Quoted(Cp1251ToUtf8(name->TableName)) +
                                                 " holds no entry " + KeyOf(*name));
        }
        // The key is the msgctxt as written, and the map spans the files, so a repeat in a later
        // file is caught too. On a repeat try_emplace keeps the first place, which the message
        // then shows.
        const auto [first, isNew] =
            seen_.try_emplace(context, FirstSeen{files_.size() - 1, message.ContextLine});
        if (!isNew) {
            return Fail(message.ContextLine,
                        "msgctxt " + Quoted(context) + " appears twice (first at " +
                            Location(first->second.File, first->second.Line) + ")");
        }
        if (message.Str.empty()) return true;  // untranslated: nothing changes
        const std::string_view stored = doc_.Tables[*table].Key(*entry).Text();
        const EntryAddress address{TableName(doc_.Tables[*table]), name->Hash,
                                   static_cast<std::uint32_t>(name->Occurrence)};
        const bool fuzzy = message.Fuzzy && !options_.UseFuzzy;
        Cp1251FromUtf8 screen = Utf8ToCp1251Exact(message.Str);
        // Tested before the fuzzy and conflict cases, so those count only messages that would
        // change their entry. A msgstr that did not convert cannot equal the stored text and goes
        // on. An unchanged text that is not fuzzy still plans a record, since the entry may have
        // been waiting for review.
        if (!screen.Failure && Unchanged(message, screen.Bytes, stored)) {
            if (!message.Fuzzy) PlanRecord(*table, *entry, address, message, false);  // reviewed
            return true;
        }
        if (fuzzy) {
            // The count is still zero only at the first such message of the whole import, whose
            // place is kept.
            if (fuzzyLeft_++ == 0)
                firstFuzzyLeft_ =
                    files::MessagePath(files_.back()) + ":" + std::to_string(message.StrLine);
            return true;
        }
        // Without a hash from the export there is nothing to compare, so the text is counted as
        // unchecked and goes on to be stored.
        if (!message.Base) {
            ++unchecked_;
        } else if (PoBaseHash(stored) != *message.Base) {
            // The entry changed since the file was exported: newer work.
            conflicts_.push_back(files::MessagePath(files_.back()) + ":" +
                                 std::to_string(message.ContextLine) + ": conflict " +
                                 ShownContext(context));
            // Planning continues after a conflict, so that the outcome can list them all and not
            // just the first. With Overwrite the text is checked and planned like any other, and
            // the conflict stays listed.
            if (!options_.Overwrite) return true;
        }
        std::optional<std::string> text = CheckedText(message, screen);
        if (!text) return false;
        planned_.back().push_back({*table, *entry, std::move(*text)});
        // A fuzzy text (with UseFuzzy) is a guess: its entry's record stays.
        if (!message.Fuzzy) PlanRecord(*table, *entry, address, message, true);
        return true;
    }

    // An entry given a text that is not fuzzy has been reviewed; one whose
    // text changed was translated from the msgid.
    void PlanRecord(int table, std::size_t key, const EntryAddress& address,
                    const PoMessage& message, bool textChanged) {
        // The states are only read. The change is worked out on a copy, starting from a default
        // record when there are no states or the entry has no record in them.
        const EntryRecord* found = options_.States ? options_.States->Find(address) : nullptr;
        const EntryRecord before = found != nullptr ? *found : EntryRecord{};
        EntryRecord record = before;
        if (record.State == EntryState::NeedsReview) {
            record.State = EntryState::None;
            record.EarlierOriginal.reset();
        }
        if (textChanged) {
            const Cp1251FromUtf8 id = Utf8ToCp1251Exact(message.Id);
            // A msgid that is empty or does not fit Windows-1251 leaves the earlier hash in place.
            if (!id.Failure && !id.Bytes.empty()) record.OriginalHash = OriginalTextHash(id.Bytes);
        }
        // Only a real difference is planned: an unchanged text whose entry was not waiting for
        // review adds nothing.
        if (!(record == before))
            records_.back().push_back({table, key, address, std::move(record)});
    }

    // A msgctxt for a line of its own: as it stands unless it holds a
    // control byte.
    static std::string ShownContext(const std::string& context) {
        // Without the cast, the bytes of a non-ASCII UTF-8 character would be negative where char
        // is signed, and would pass for control bytes.
        const bool plain = std::none_of(context.begin(), context.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        });
        return plain ? context : Quoted(context);
    }

    // Whether the msgstr is what the entry holds already: its shown text, or
    // the msgid when the entry holds the msgid's very bytes.
    // `screen` is the msgstr in Windows-1251, which holds each character in
    // one byte as the shown text does.
    bool Unchanged(const PoMessage& message, std::string_view screen,
                   std::string_view stored) const {
        // Different lengths settle the question at once, and equal lengths keep the loop below
        // inside both texts.
        if (screen.size() != stored.size()) return false;
        // This case compares with the stored bytes, not with the shown ones. If the display table
        // shows a stored 0x41 as another character, a msgid copied into the msgstr still holds
        // 0x41 and would fail the comparison through the table.
        if (message.Str == message.Id && screen == stored) return true;
        if (display_ == nullptr) return screen == stored;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if ((*display_)[static_cast<unsigned char>(stored[i])] !=
                static_cast<unsigned char>(screen[i]))
                return false;
        }
        return true;
    }

    // The msgstr as the screen text to store, trimmed; nullopt (with the
    // error) when it cannot be stored.
    std::optional<std::string> CheckedText(const PoMessage& message, const Cp1251FromUtf8& bytes) {
        const std::string& str = message.Str;
        // Looked for in the untrimmed msgstr, so a line feed at its very end is refused as well.
        // This comes before the conversion result is examined, so a line break is reported ahead
        // of a character that Windows-1251 lacks.
        if (const std::size_t at = str.find_first_of("\r\n"); at != std::string::npos) {
            Fail(message.StrLineAt(at), std::string("msgstr holds a ") +
                                            (str[at] == '\n' ? "line feed" : "carriage return") +
                                            ", which a GXT text cannot keep through the text "
                                            "exchange");
            return std::nullopt;
        }
        if (bytes.Failure) {
            Fail(message.StrLineAt(bytes.Failure->Offset),
                 bytes.Failure->Code == kNotUtf8
                     ? std::string("msgstr is not valid UTF-8")
                     : "msgstr holds " + CharacterName(bytes.Failure->Code) +
                           ", which Windows-1251 cannot hold");
            return std::nullopt;
        }
        // The trimmed text is a view into bytes.Bytes, not a copy. The position worked out below
        // depends on that, as it subtracts the two data pointers.
        const std::string_view text = TrimBlanks(bytes.Bytes);
        if (text.empty()) {
            Fail(message.StrLine, "msgstr is blank, which would empty the entry");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (storable_[c]) continue;
            // One Windows-1251 byte is one character, so the byte's place, with the blanks trimmed
            // at the front added back, is the character's number in the msgstr. With two leading
            // spaces and a fault at text[3] the index is 5; if three Cyrillic letters of two bytes
            // each stand between, the UTF-8 offset is 2 + 6 = 8.
            const std::size_t index =
                static_cast<std::size_t>(text.data() - bytes.Bytes.data()) + i;
            Fail(message.StrLineAt(OffsetOfCharacter(str, index)),
                 "msgstr holds " + CharacterName(Cp1251ToUnicode(c)) + ", which " + Storer() +
                     " cannot store");
            return std::nullopt;
        }
        return std::string(text);
    }

    // The entry's key for a message: a first occurrence is the bare key, a second one gets "#2"
    // after it.
    static std::string KeyOf(const PoEntryName& name) {
        std::string key = HexKeyName(name.Hash);
        if (name.Occurrence > 1) key += '#' + std::to_string(name.Occurrence);
        return key;
    }

    std::string Storer() const {
        if (!settings_.Usedecoding) return "a GXT text";
        return settings_.GTASA ? "the font map" : "the GTA IV transcoding";
    }

    // Builds a table's index at its first use and keeps it for later messages and files. It stays
    // correct because the document does not change while the plan is made.
    const HashIndex& Index(int table) {
        if (!indexes_[table]) indexes_[table].emplace(doc_.Tables[table]);
        return *indexes_[table];
    }

    std::string Location(std::size_t file, int line) const {
        return (file + 1 == files_.size() ? "line " : files::MessagePath(files_[file]) + ":") +
               std::to_string(line);
    }

    // Returns false so that a caller can return the call itself. It needs at least one file in
    // files_, which AddFile provides.
    bool Fail(int line, const std::string& reason) {
        error_ = files::MessagePath(files_.back()) + ":" + std::to_string(line) + ": " + reason;
        return false;
    }

    const GxtDocument& doc_;
    const TextSettings& settings_;
    const PoImportOptions& options_;
    const ByteTable* display_;  // stored byte -> shown byte, or nullptr: the same
    // Indexed by Windows-1251 byte: whether a text holding that character can be stored under the
    // settings.
    std::array<bool, 256> storable_;
    TablesByName tables_;
    std::vector<std::optional<HashIndex>> indexes_;
    // By msgctxt, over the whole import; not cleared between files.
    std::unordered_map<std::string, FirstSeen> seen_;
    std::vector<std::filesystem::path> files_;
    std::vector<std::vector<PlannedText>> planned_;  // per file
    std::vector<std::vector<int>> named_;            // per file: the tables it names
    std::vector<std::size_t> lastFileNaming_;        // per table: files_.size() then, or 0
    std::string error_;
    int fuzzyLeft_ = 0;
    std::string firstFuzzyLeft_;
    int unchecked_ = 0;
    std::vector<std::string> conflicts_;
    std::vector<std::vector<PoRecordChange>> records_;  // per file
};

// An outcome with only a message: whatever a plan had counted before an error is not reported.
PoImportOutcome NotApplied(std::string message) {
    PoImportOutcome outcome;
    outcome.Message = std::move(message);
    return outcome;
}

// Either stops at the conflicts with the document untouched, or applies the whole plan. Only the
// second path sets Applied.
PoImportOutcome Finish(GxtDocument& doc, PoImportPlan& plan) {
    PoImportOutcome outcome;
    if (plan.StoppedByConflicts()) {
        plan.Summarize(outcome);
        for (const std::string& conflict : outcome.Conflicts) {
            // The line feed goes between conflicts, so the message does not end with one.
            if (!outcome.Message.empty()) outcome.Message += '\n';
            outcome.Message += conflict;
        }
        return outcome;
    }
    plan.ApplyTo(doc, outcome);
    plan.Summarize(outcome);
    CompactStoresIfWasteful(doc);
    outcome.Applied = true;
    return outcome;
}

}  // namespace

// A failure in a later file also discards what was planned for the earlier ones, as nothing is
// stored before Finish. The plan keeps its own copies of the texts, so each file's bytes can go at
// the end of its turn. An empty list of files counts as applied.
PoImportOutcome ImportPoFiles(GxtDocument& doc, const std::vector<std::filesystem::path>& files,
                              const TextSettings& settings, const PoImportOptions& options) {
    PoImportPlan plan(doc, settings, options);
    for (const std::filesystem::path& file : files) {
        const ImportFileBytes read = ReadImportFile(file);
        if (read.Status == ImportStatus::CannotOpen) {
            return NotApplied(CannotOpenMessage(file, read.Reason));
        }
        if (read.Status != ImportStatus::Applied) {
            return NotApplied(files::MessagePath(file) +
                              ": Error of the reading the line from file");
        }
        if (!plan.AddFile(file, read.Bytes)) return NotApplied(plan.Error());
    }
    return Finish(doc, plan);
}

PoImportOutcome ImportPoBytes(GxtDocument& doc, const std::filesystem::path& file,
                              std::string_view bytes, const TextSettings& settings,
                              const PoImportOptions& options) {
    PoImportPlan plan(doc, settings, options);
    if (!plan.AddFile(file, bytes)) return NotApplied(plan.Error());
    return Finish(doc, plan);
}

}  // namespace korvat
