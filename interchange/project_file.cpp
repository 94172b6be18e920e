/*
 * Turns entry states into the text of a project file and back. Writing merges live and obsolete
 * records into one address order; reading goes line by line through ProjectParser, which collects
 * a record's fields and stores them when a blank line or the end of the file closes it. The parser
 * accepts only the order the writer uses, so the sequence in AppendRecord and the ranks in Field
 * must change together. Reading and writing both find the file through ProjectFilePath.
 */
#include "interchange/project_file.h"

#include <array>
#include <cstdio>
#include <optional>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"

namespace korvat {

namespace {

constexpr std::string_view kHeader = "korvat-project 1";

// The UTF-8 of each byte read as Windows-1251, escaped where the format
// escapes it.
const std::array<std::string, 256>& EscapedBytes() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> escaped;
        for (int b = 0; b < 256; ++b)
            escaped[b] = Cp1251ToUtf8(std::string(1, static_cast<char>(b)));
        // These replace what the loop stored, so they come after it. Without the doubled
        // backslash, a stored backslash followed by 'n' would read back as a line feed.
        escaped['\\'] = "\\\\";
        escaped['\t'] = "\\t";
        escaped['\n'] = "\\n";
        escaped['\r'] = "\\r";
        return escaped;
    }();
    return table;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    const auto& escaped = EscapedBytes();
    for (const char c : bytes) out += escaped[static_cast<unsigned char>(c)];
}

void AppendHash(std::string& out, TextHash hash) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Highest digit first and leading zeros kept, because ParseHash takes nothing but 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(hash >> shift) & 0xF];
}

void AppendAddress(std::string& out, const char* kind, const EntryAddress& address) {
    // This is the blank line between records. The line before it has already ended with its own
    // line feed, the header included.
    out += "\n";
    out += kind;
    out += ' ';
    AppendEscaped(out, AddressText(address));
    out += '\n';
}

// "NAME VALUE", the value escaped.
void AppendText(std::string& out, const char* name, std::string_view value) {
    out += name;
    out += ' ';
    AppendEscaped(out, value);
    out += '\n';
}

void AppendRecord(std::string& out, const EntryAddress& address, const EntryRecord& record) {
    AppendAddress(out, "entry", address);
    if (record.State != EntryState::None) AppendText(out, "state", EntryStateName(record.State));
    if (record.OriginalHash) {
        out += "original ";
        AppendHash(out, *record.OriginalHash);
        out += '\n';
    }
    // An earlier text that is present but empty is still written, as "earlier " with no value, and
    // reads back as present and empty. An empty note, by contrast, is left out and refused on
    // reading.
    if (record.EarlierOriginal) AppendText(out, "earlier", *record.EarlierOriginal);
    if (!record.Note.empty()) AppendText(out, "note", record.Note);
}

void AppendObsolete(std::string& out, const EntryAddress& address, const std::string& text) {
    AppendAddress(out, "obsolete", address);
    AppendText(out, "text", text);
}

// Reads the file line by line and builds the states.
class ProjectParser {
  public:
    ProjectParser(std::string_view bytes, std::string_view source)
        : rest_(bytes), source_(source) {}

    EntryStates Parse() {
        // A file of no bytes counts as no states; one with any content must begin with the header.
        if (rest_.empty()) return {};
        if (!NextLine() || line_ != kHeader) Fail("not a korvat project file");
        while (NextLine()) {
            if (line_.empty()) {
                Close();
                continue;
            }
            Field();
        }
        // The last record has no blank line after it, so the end of the file closes it.
        Close();
        return std::move(states_);
    }

  private:
    // The order of these values is part of the format: Start compares (address, kind) pairs, and
    // Entry before Obsolete is what puts a live record ahead of an obsolete one at the same
    // address.
    enum class Open { None, Entry, Obsolete };

    // Makes line_ a view of the next line without its line end. A final line feed adds no empty
    // line, and a last line without one is still read. After the call number_ is the line that
    // Fail reports, counted from 1.
    bool NextLine() {
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find('\n');
        line_ = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);  // a CR LF checkout
        ++number_;
        return true;
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw GxtError(std::string(source_) + ":" + std::to_string(number_) + ": " + reason);
    }

    // Bytes outside printable ASCII are shown as \xNN, so cutting at 80 bytes cannot leave half a
    // UTF-8 character in the message.
    static std::string Quoted(std::string_view text) {
        constexpr std::size_t kShown = 80;
        std::string shown;
        for (const char c : text.substr(0, kShown)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F || byte >= 0x80) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                shown += hex;
            } else {
                shown += c;
            }
        }
        return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
    }

    // Undoes the escapes first and converts to Windows-1251 after. Searching the UTF-8 for
    // backslashes is sound because no byte of a multi-byte character has that value.
    std::string Unescaped(std::string_view value) const {
        std::string utf8;
        utf8.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] != '\\') {
                utf8 += value[i];
                continue;
            }
            // A backslash that ends the value gives '\0' here, which no case takes, so it fails as
            // an unknown escape.
            const char next = i + 1 < value.size() ? value[i + 1] : '\0';
            switch (next) {
                case '\\':
                    utf8 += '\\';
                    break;
                case 't':
                    utf8 += '\t';
                    break;
                case 'n':
                    utf8 += '\n';
                    break;
                case 'r':
                    utf8 += '\r';
                    break;
                default:
                    Fail("unknown escape " + Quoted(value.substr(i, 2)));
            }
            // Steps over the escaped character too: in two backslashes followed by 'n', the second
            // backslash is used up and the 'n' stays a letter.
            ++i;
        }
        Cp1251FromUtf8 bytes = Utf8ToCp1251Exact(utf8);
        if (bytes.Failure) Fail("a character Windows-1251 cannot hold in " + Quoted(value));
        return std::move(bytes.Bytes);
    }

    EntryAddress Address(std::string_view value) const {
        const auto address = ParseAddressText(Unescaped(value));
        if (!address) Fail("not an entry address: " + Quoted(value));
        return *address;
    }

    void Start(Open kind, std::string_view value) {
        if (open_ != Open::None) Fail("a record starts before the blank line that ends the last");
        const EntryAddress address = Address(value);
        // Strictly greater than the record before, which catches duplicates as well as disorder
        // with only one remembered pair.
        if (previous_ && !(*previous_ < std::make_pair(address, kind)))
            Fail("records out of order or twice: " + Quoted(value));
        previous_ = std::make_pair(address, kind);
        open_ = kind;
        address_ = address;
        // Fields are optional, so whatever the last record held must go, or it would show up in
        // this one.
        record_ = {};
        text_.reset();
        seen_ = 0;
    }

    // Fields come once each, in the writer's order.
    void Expect(int rank, std::string_view name) {
        // Ranks may skip but not repeat or fall: state (1) then note (4) passes, while earlier (3)
        // after note (4) fails.
        if (rank <= seen_) Fail("field \"" + std::string(name) + "\" out of order or twice");
        seen_ = rank;
    }

    void Field() {
        // Only the first space separates, so a value may contain spaces; a line without one is a
        // name with an empty value.
        const std::size_t space = line_.find(' ');
        const std::string_view name = line_.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view{} : line_.substr(space + 1);
        if (name == "entry") return Start(Open::Entry, value);
        if (name == "obsolete") return Start(Open::Obsolete, value);
        if (open_ == Open::Obsolete && name == "text") {
            Expect(1, name);
            text_ = Unescaped(value);
            return;
        }
        // Reached by a field outside any record and by a field other than "text" in an obsolete
        // one.
        if (open_ != Open::Entry) Fail("unexpected line " + Quoted(line_));
        if (name == "state") {
            Expect(1, name);
            const auto state = EntryStateNamed(value);
            if (!state) Fail("unknown state " + Quoted(value));
            record_.State = *state;
        } else if (name == "original") {
            Expect(2, name);
            record_.OriginalHash = ParseHash(value);
        } else if (name == "earlier") {
            Expect(3, name);
            record_.EarlierOriginal = Unescaped(value);
        } else if (name == "note") {
            Expect(4, name);
            record_.Note = Unescaped(value);
            if (record_.Note.empty()) Fail("an empty note");
        } else {
            Fail("unknown field " + Quoted(name));
        }
    }

    TextHash ParseHash(std::string_view value) const {
        // Sixteen digits fill the 64 bits exactly, so the shifts below lose nothing. Lower-case
        // digits are refused, as the writer makes none.
        if (value.size() != 16) Fail("not a hash of 16 hexadecimal digits: " + Quoted(value));
        TextHash hash = 0;
        for (const char c : value) {
            const bool digit = c >= '0' && c <= '9';
            if (!digit && !(c >= 'A' && c <= 'F'))
                Fail("not a hash of 16 hexadecimal digits: " + Quoted(value));
            hash = hash << 4 | static_cast<TextHash>(digit ? c - '0' : c - 'A' + 10);
        }
        return hash;
    }

    // Stores the open record, if there is one. With none open it does nothing, so extra blank
    // lines are accepted.
    void Close() {
        if (open_ == Open::Entry) {
            states_.Set(address_, record_);
        } else if (open_ == Open::Obsolete) {
            // A "text" line with an empty value sets text_ and passes; only a missing line fails.
            // The line reported is the one that closed the record.
            if (!text_) Fail("an obsolete entry without its text");
            states_.SetObsolete(address_, std::move(*text_));
        }
        open_ = Open::None;
    }

    // rest_, source_ and line_ are views, so the caller's bytes and name must outlive the parser.
    std::string_view rest_;
    std::string_view source_;
    std::string_view line_;
    std::size_t number_ = 0;
    EntryStates states_;
    Open open_ = Open::None;
    EntryAddress address_;
    EntryRecord record_;
    std::optional<std::string> text_;
    int seen_ = 0;
    std::optional<std::pair<EntryAddress, Open>> previous_;
};

}  // namespace

std::filesystem::path ProjectFilePath(const std::filesystem::path& gxt) {
    std::filesystem::path project = gxt;
    // Appends to the whole name, where replace_extension would drop ".gxt": MAIN.gxt becomes
    // MAIN.gxt.korvat.
    project += ".korvat";
    return project;
}

std::string SerializeProjectFile(const EntryStates& states) {
    std::string out(kHeader);
    out += "\n";
    // Live and obsolete records in one order: by address, a live record first.
    auto obsolete = states.Obsolete().begin();
    const auto obsoleteEnd = states.Obsolete().end();
    states.ForEach([&](const EntryAddress& address, const EntryRecord& record) {
        // Writes the obsolete entries that sort before this live one. With "<", an obsolete entry
        // of the same address waits until after it, as Start demands. The merge needs both
        // sequences in ascending address order.
        for (; obsolete != obsoleteEnd && obsolete->first < address; ++obsolete)
            AppendObsolete(out, obsolete->first, obsolete->second);
        AppendRecord(out, address, record);
    });
    // What is left lies at or after the last live address, or is everything when there are no live
    // records.
    for (; obsolete != obsoleteEnd; ++obsolete)
        AppendObsolete(out, obsolete->first, obsolete->second);
    return out;
}

EntryStates ParseProjectFile(std::string_view bytes, std::string_view source) {
    return ProjectParser(bytes, source).Parse();
}

EntryStates ReadProjectFile(const std::filesystem::path& gxt) {
    const std::filesystem::path project = ProjectFilePath(gxt);
    if (!files::FileExists(project)) return {};
    return ParseProjectFile(files::ReadWholeFile(project), files::MessagePath(project));
}

void WriteProjectFile(const std::filesystem::path& gxt, const EntryStates& states) {
    const std::filesystem::path project = ProjectFilePath(gxt);
    // When a file exists, empty states still overwrite it with the bare header; otherwise its old
    // records would come back at the next read.
    if (states.Empty() && !files::FileExists(project)) return;
    files::SafeWriteFile(project, SerializeProjectFile(states));
}

}  // namespace korvat
