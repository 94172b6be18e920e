// Config > Add Key Name: names the entries from the dictionary of the mode
// and shows every table in name order.

#include "document/key_names.h"
#include "window/mainU.h"

namespace korvat {

bool TmainF::LoadAndApplyKeyNames() {
    SetLabel1(QStringLiteral("Wait while reading "));
    Label1->repaint();
    ProcessMessages();
    auto names = LoadKeyNames(ProgramDir(), GTASA);
    if (!names) return false;
    ApplyKeyNames(TheDocument(), *names, GTASA);
    SortKeysByName(TheDocument());
    return true;
}

void TmainF::AddKeyName1Click() {
    if (CurrentFile.isEmpty() || KeyNamesActive) return;
    const int table = ListBox1->ItemIndex();
    KeyNamesActive = LoadAndApplyKeyNames();
    Busy = true;
    SetLabel1(QString());
    RichEdit1->clear();
    ListBox2->Clear();
    Busy = false;
    ListBox1->SetItemIndex(table);
    ListBox1Click();
    ListBox2->SetItemIndex(0);
    ListBox2Click();
}

}  // namespace korvat
