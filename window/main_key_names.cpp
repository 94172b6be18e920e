// Config > Add Key Name: names the entries from the dictionary of the mode
// and shows every table in name order.

#include "window/mainU.h"

namespace korvat {

void TmainF::AddKeyName1Click() {
    if (!work_.HasFile() || work_.KeyNamesActive() || !ConfirmLeavingTypedText()) return;
    const int table = ListBox1->ItemIndex();
    SetLabel1(QStringLiteral("Wait while reading "));
    Label1->repaint();
    ProcessMessages();
    work_.ApplyKeyNames();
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
