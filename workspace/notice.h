#pragma once
// What a workspace command asks the window to show: a message, a warning or
// an error box with its text (UTF-8), in the order the command met them; a
// message may carry a list of lines.

#include <string>
#include <vector>

namespace korvat {

struct Notice {
    enum class Kind { Message, Warning, Error };
    Kind What = Kind::Message;
    std::string Text;
    // A report's lines, shown in a scrollable list under the text (one per
    // table an import changed); empty for a plain box.
    std::vector<std::string> Lines = {};
    bool operator==(const Notice&) const = default;
};

using Notices = std::vector<Notice>;

inline void Append(Notices& to, Notices from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace korvat
