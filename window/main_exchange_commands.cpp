// "Export (txt)", "Import (txt)", "Export with name", "Import with name" and,
// with an original open, "Export (PO)..." and "Import (PO)...": one table's
// text to and from a file. The formats and the import itself are the
// workspace's; this is the dialogs, the messages and the refresh.

#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "workspace/display.h"

namespace korvat {
namespace {

const QString kKeyNamesFirst = QStringLiteral("Прежде нажмите \"Add Key Name\"");

}  // namespace

void TmainF::ExportSelectedTable(const std::optional<std::string>& proposed,
                                 ui::FileDialogRequest dialog, const TableExport& write) {
    if (!proposed) return;
    const int tableRow = ListBox1->ItemIndex();
    dialog.FileName = ui::BytesToQString(*proposed);
    const auto path =
        Dialogs().SaveFile(this, ui::StartingIn(dialog, DialogFolder(work_.ExchangeFolder())));
    if (!path) return;
    work_.UsedForExchange(*path);
    ShowWait();
    Notices shown;
    // A symbolic link at the chosen name is replaced by the file, never
    // written through; the export says nothing of it, as of any export.
    write(tableRow, *path, shown);
    Show(shown);
    SetLabel1(QString());
}

// Nothing is applied unless the whole file was read, so on every failure the
// document and the window stay exactly as they were.
void TmainF::ImportIntoNamedTable(const ui::FileDialogRequest& dialog, const FileImport& read) {
    if (!ConfirmLeavingTypedText()) return;  // the import shows its table afresh
    const auto path =
        Dialogs().OpenFile(this, ui::StartingIn(dialog, DialogFolder(work_.ExchangeFolder())));
    if (!path) return;
    work_.UsedForExchange(*path);
    ShowWait();
    Notices shown;
    const std::optional<int> table = read(*path, shown);
    Show(shown);
    if (!table) {
        SetLabel1(QString());
        return;
    }
    ListBox1->SetItemIndex(*table);
    ListBox1Click();
    SetLabel1(QString());
    RichEdit1Change();
}

void TmainF::ExportInFormat(ExchangeFormat format, const ui::FileDialogRequest& dialog) {
    ExportSelectedTable(ExportFileName(work_, ListBox1->ItemIndex(), format), dialog,
                        [&](int tableRow, const std::filesystem::path& file, Notices& shown) {
                            work_.ExportTable(tableRow, format, file, shown);
                        });
}

void TmainF::ImportInFormat(ExchangeFormat format, const ui::FileDialogRequest& dialog) {
    ImportIntoNamedTable(dialog, [&](const std::filesystem::path& file, Notices& shown) {
        const ImportOutcome outcome = work_.ImportFile(file, format, shown);
        return outcome.Status == ImportStatus::Applied ? std::optional(outcome.TableIndex)
                                                       : std::nullopt;
    });
}

void TmainF::Exporttxt1Click() {
    if (!work_.HasFile()) return;
    ExportInFormat(ExchangeFormat::Txt, SaveDialog2);
}

void TmainF::Importtxt1Click() {
    if (!work_.HasFile()) return;
    ImportInFormat(ExchangeFormat::Txt, OpenDialog2);
}

void TmainF::Exportwithname1Click() {
    if (!work_.HasFile()) return;
    if (!work_.KeyNamesActive()) {
        Dialogs().Message(this, kKeyNamesFirst);
        return;
    }
    ExportInFormat(ExchangeFormat::Ntxt, SaveDialog3);
}

void TmainF::ImportWSNClick() {
    if (!work_.HasFile()) return;
    ImportInFormat(ExchangeFormat::Ntxt, OpenDialog3);
}

void TmainF::ExportPO1Click() {
    if (!work_.HasFile() || !work_.HasOriginal()) return;
    ExportSelectedTable(ExportFileName(work_, ListBox1->ItemIndex(), ".po"), SaveDialogPo,
                        [this](int tableRow, const std::filesystem::path& file, Notices& shown) {
                            work_.ExportPoTable(tableRow, file, shown);
                        });
}

void TmainF::ImportPO1Click() {
    if (!work_.HasFile() || !work_.HasOriginal()) return;
    ImportIntoNamedTable(OpenDialogPo, [this](const std::filesystem::path& file, Notices& shown) {
        // A PO file older than the work done here asks before it overwrites it.
        std::string conflicts;
        const std::optional<int> table = work_.ImportPoFile(file, shown, false, &conflicts);
        if (table || conflicts.empty()) return table;
        if (!Dialogs().AskYesNo(this, QString::fromUtf8(conflicts))) return table;
        return work_.ImportPoFile(file, shown, true);
    });
}

}  // namespace korvat
