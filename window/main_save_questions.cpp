// The questions before the open document is written over a file.

#include "window/mainU.h"

namespace korvat {

bool TmainF::ConfirmWritingCutShort(const std::filesystem::path& target) {
    const auto question = work_.CutShortQuestion(target);
    if (!question) return true;
    // "No" is the default: Enter must not lose what the file holds beyond the cut.
    return Dialogs().Choose(this, QString::fromUtf8(*question),
                            {QStringLiteral("Yes"), QStringLiteral("No")}, 1) == 0;
}

}  // namespace korvat
