// Reload: the open file as another program left it, in place of the
// document, as one change of the record, so that Undo brings back what the
// user had made.

#include <utility>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "workspace/attempt.h"
#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

bool SameEntries(const TTable& a, const TTable& b) {
    if (std::string_view(a.Name, sizeof a.Name) != std::string_view(b.Name, sizeof b.Name) ||
        a.Keys().size() != b.Keys().size())
        return false;
    for (std::size_t k = 0; k < a.Keys().size(); ++k)
        if (a.Keys()[k].Hash != b.Keys()[k].Hash) return false;
    return true;
}

// The edits that turn `now` into `read`: the texts that differ where a table
// holds the same entries (their names stay), the whole table elsewhere.
Change ChangeInto(const GxtDocument& now, const GxtDocument& read) {
    Change change;
    const int kept = std::min(now.TableCount(), read.TableCount());
    for (int t = 0; t < kept; ++t) {
        const TTable& mine = now.Tables[static_cast<std::size_t>(t)];
        const TTable& theirs = read.Tables[static_cast<std::size_t>(t)];
        if (!SameEntries(mine, theirs)) {
            change.RemoveTable(t);
            change.InsertTable(t, ImageOf(theirs));
            continue;
        }
        for (std::size_t k = 0; k < theirs.Keys().size(); ++k)
            if (mine.Key(k).Text() != theirs.Key(k).Text())
                change.SetText(t, static_cast<int>(k), std::string(theirs.Key(k).Text()));
    }
    for (int t = kept; t < read.TableCount(); ++t)
        change.InsertTable(t, ImageOf(read.Tables[static_cast<std::size_t>(t)]));
    for (int t = now.TableCount(); t-- > kept;) change.RemoveTable(t);
    return change;
}

}  // namespace

// The edit that puts `read` in place of the states, none when they are equal.
Change Workspace::StatesInto(EntryStates read) {
    Change change;
    if (read == states_) return change;
    change.Outside(
        [this, read = std::move(read)] {
            states_ = read;
            ForgetProgress();
        },
        [this, before = states_] {
            states_ = before;
            ForgetProgress();
        },
        true);
    return change;
}

Notices Workspace::Reload(const TypedText& typed) {
    Notices shown;
    if (!HasFile()) return shown;
    // What was typed becomes a step of its own, for Undo to bring back.
    if (!Attempt(shown, [&] { StoreText(typed); })) return shown;
    Attempt(shown, [&] {
        const auto identity = files::IdentityOf(current_file_);
        GxtDocument read;
        const ReadOutcome outcome = ReadGxt(read, current_file_);
        if (!outcome.Accepted) {
            shown.push_back({Notice::Kind::Message, outcome.RejectMessage});
            return;
        }
        if (IsSixteenBit(read) != IsSixteenBit(document_)) {
            shown.push_back({Notice::Kind::Message,
                             "File " + PathText(current_file_) +
                                 " is now of the other game's version: it can be opened, not "
                                 "reloaded in place of the document."});
            return;
        }
        Change change = ChangeInto(document_, read);
        if (auto states = ReadStates(current_file_, "kept as they were", shown))
            change.Append(StatesInto(std::move(*states)));
        Commit(std::move(change));
        changes_.MarkSaved();
        opened_identity_ = identity;
        version_kept_ = false;  // the other program's file is kept before it is written over
        cut_short_saved_ = false;
        cut_short_tables_.reset();
        if (outcome.TruncatedTable) cut_short_tables_ = *outcome.TruncatedTable + 1;
        WarnIfTruncated(current_file_, outcome.TruncatedTable, shown);
    });
    return shown;
}

}  // namespace korvat
