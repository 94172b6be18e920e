// "Export (txt)", "Import (txt)", "Export with name", "Import with name": one
// table's text to and from a plain text file. The formats and the import
// itself live in the core; this is the dialogs, the messages and the refresh.

#include <iostream>

#include "document/SA_GXT.h"
#include "filesystem/file_io.h"
#include "interchange/text_exchange.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"

namespace korvat {
namespace {

const QString kKeyNamesFirst = QStringLiteral("Прежде нажмите \"Add Key Name\"");

void ExportSelectedTable(TmainF& window, ExchangeFormat format, ui::FileDialogSpec dialog) {
    const TTable* table = window.SelectedTable();
    if (table == nullptr) return;
    dialog.FileName = ui::BytesToQString(TableName(*table) + ExchangeExtension(format));
    const auto path = window.Dialogs().SaveFile(&window, ui::StartingIn(dialog, window.Work().ExchangeFolder()));
    if (!path) return;
    window.Work().UsedForExchange(*path);
    window.ShowWait();
    Notices shown;
    if (window.Work().ExportTable(window.ListBox1->ItemIndex(), format, *path, shown))
        std::cerr << "Korvat_Editor: replaced the symbolic link " << files::MessagePath(*path)
                  << " by the exported file\n";
    window.Show(shown);
    window.SetLabel1(QString());
}

// Nothing is applied unless the whole file was read, so on every failure the
// document and the window stay exactly as they were.
void ImportIntoNamedTable(TmainF& window, ExchangeFormat format, const ui::FileDialogSpec& dialog) {
    const auto path = window.Dialogs().OpenFile(&window, ui::StartingIn(dialog, window.Work().ExchangeFolder()));
    if (!path) return;
    window.Work().UsedForExchange(*path);
    window.ShowWait();
    Notices shown;
    const ImportOutcome outcome = window.Work().ImportFile(*path, format, shown);
    window.Show(shown);
    if (outcome.Status != ImportStatus::Applied) {
        window.SetLabel1(QString());
        return;
    }
    window.ListBox1->SetItemIndex(outcome.TableIndex);
    window.ListBox1Click();
    window.SetLabel1(QString());
    window.RichEdit1Change();
}

}  // namespace

void TmainF::Exporttxt1Click() {
    if (!work_.HasFile()) return;
    ExportSelectedTable(*this, ExchangeFormat::Txt, SaveDialog2);
}

void TmainF::Importtxt1Click() {
    if (!work_.HasFile()) return;
    ImportIntoNamedTable(*this, ExchangeFormat::Txt, OpenDialog2);
}

void TmainF::Exportwithname1Click() {
    if (!work_.HasFile()) return;
    if (!work_.KeyNamesActive()) {
        Dialogs().Message(this, kKeyNamesFirst);
        return;
    }
    ExportSelectedTable(*this, ExchangeFormat::Ntxt, SaveDialog3);
}

void TmainF::ImportWSNClick() {
    if (!work_.HasFile()) return;
    ImportIntoNamedTable(*this, ExchangeFormat::Ntxt, OpenDialog3);
}

}  // namespace korvat
