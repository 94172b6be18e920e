// "Export (txt)", "Import (txt)", "Export with name", "Import with name" and,
// with an original open, "Export (PO)..." and "Import (PO)...": one table's
// text to and from a file. The formats and the import itself live in the
// core; this is the dialogs, the messages and the refresh.

#include <functional>
#include <iostream>
#include <optional>

#include "document/SA_GXT.h"
#include "filesystem/file_io.h"
#include "interchange/text_exchange.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"

namespace korvat {
namespace {

const QString kKeyNamesFirst = QStringLiteral("Прежде нажмите \"Add Key Name\"");

// Writes the chosen table to the file; true when a symbolic link stood there
// and was replaced.
using TableExport = std::function<bool(int tableRow, const std::filesystem::path&, Notices&)>;

void ExportSelectedTable(TmainF& window, std::string_view extension, ui::FileDialogSpec dialog,
                         const TableExport& write) {
    const TTable* table = window.SelectedTable();
    if (table == nullptr) return;
    dialog.FileName = ui::BytesToQString(TableName(*table) + std::string(extension));
    const auto path =
        window.Dialogs().SaveFile(&window, ui::StartingIn(dialog, window.Work().ExchangeFolder()));
    if (!path) return;
    window.Work().UsedForExchange(*path);
    window.ShowWait();
    Notices shown;
    if (write(window.ListBox1->ItemIndex(), *path, shown))
        std::cerr << "Korvat_Editor: replaced the symbolic link " << files::MessagePath(*path)
                  << " by the exported file\n";
    window.Show(shown);
    window.SetLabel1(QString());
}

// Applies the file; the table to show afterwards, or nullopt when nothing
// changed. Nothing is applied unless the whole file was read, so on every
// failure the document and the window stay exactly as they were.
using FileImport = std::function<std::optional<int>(const std::filesystem::path&, Notices&)>;

void ImportIntoNamedTable(TmainF& window, const ui::FileDialogSpec& dialog,
                          const FileImport& read) {
    const auto path =
        window.Dialogs().OpenFile(&window, ui::StartingIn(dialog, window.Work().ExchangeFolder()));
    if (!path) return;
    window.Work().UsedForExchange(*path);
    window.ShowWait();
    Notices shown;
    const std::optional<int> table = read(*path, shown);
    window.Show(shown);
    if (!table) {
        window.SetLabel1(QString());
        return;
    }
    window.ListBox1->SetItemIndex(*table);
    window.ListBox1Click();
    window.SetLabel1(QString());
    window.RichEdit1Change();
}

void ExportInFormat(TmainF& window, ExchangeFormat format, const ui::FileDialogSpec& dialog) {
    ExportSelectedTable(window, ExchangeExtension(format), dialog,
                        [&](int tableRow, const std::filesystem::path& file, Notices& shown) {
                            return window.Work().ExportTable(tableRow, format, file, shown);
                        });
}

void ImportInFormat(TmainF& window, ExchangeFormat format, const ui::FileDialogSpec& dialog) {
    ImportIntoNamedTable(window, dialog, [&](const std::filesystem::path& file, Notices& shown) {
        const ImportOutcome outcome = window.Work().ImportFile(file, format, shown);
        return outcome.Status == ImportStatus::Applied ? std::optional(outcome.TableIndex)
                                                       : std::nullopt;
    });
}

}  // namespace

void TmainF::Exporttxt1Click() {
    if (!work_.HasFile()) return;
    ExportInFormat(*this, ExchangeFormat::Txt, SaveDialog2);
}

void TmainF::Importtxt1Click() {
    if (!work_.HasFile()) return;
    ImportInFormat(*this, ExchangeFormat::Txt, OpenDialog2);
}

void TmainF::Exportwithname1Click() {
    if (!work_.HasFile()) return;
    if (!work_.KeyNamesActive()) {
        Dialogs().Message(this, kKeyNamesFirst);
        return;
    }
    ExportInFormat(*this, ExchangeFormat::Ntxt, SaveDialog3);
}

void TmainF::ImportWSNClick() {
    if (!work_.HasFile()) return;
    ImportInFormat(*this, ExchangeFormat::Ntxt, OpenDialog3);
}

void TmainF::ExportPO1Click() {
    if (!work_.HasFile() || !work_.HasOriginal()) return;
    ExportSelectedTable(*this, ".po", SaveDialogPo,
                        [this](int tableRow, const std::filesystem::path& file, Notices& shown) {
                            return work_.ExportPoTable(tableRow, file, shown);
                        });
}

void TmainF::ImportPO1Click() {
    if (!work_.HasFile() || !work_.HasOriginal()) return;
    ImportIntoNamedTable(*this, OpenDialogPo,
                         [this](const std::filesystem::path& file, Notices& shown) {
                             return work_.ImportPoFile(file, shown);
                         });
}

}  // namespace korvat
