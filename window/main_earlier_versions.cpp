// File > Earlier Versions: the versions the workspace kept of a file, one of
// them opened as Open GXT opens a file.

#include "window/earlier_versions_dialog.h"
#include "window/mainU.h"
#include "window/platform/paths.h"

namespace korvat {

void TmainF::EarlierVersions1Click() {
    std::filesystem::path file;
    if (work_.HasFile())
        file = work_.CurrentFile();
    else if (work_.Recent().Size() > 0)
        file = work_.Recent()[0];
    // Asked first, as Open GXT does: saving what was typed may keep a
    // version and let the oldest go, so the list is made after it.
    if (file.empty() || !ConfirmLeavingFile()) return;
    const std::vector<EarlierVersion> versions = work_.EarlierVersionsOf(file);
    const QString name = ui::FromPath(file.filename());
    if (versions.empty()) {
        Dialogs().Message(this, QStringLiteral("No earlier versions of %1 are kept.").arg(name));
        return;
    }
    EarlierVersionsDialog chooser(name, versions, this);
    if (chooser.exec() != QDialog::Accepted || chooser.Chosen() < 0) return;
    OpenGxtFile(ui::FromPath(versions[static_cast<std::size_t>(chooser.Chosen())].File));
}

}  // namespace korvat
