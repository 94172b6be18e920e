// The File menu: open, save, save under a new name, close, exit.

#include <functional>
#include <new>

#include "document/SA_GXT.h"
#include "filesystem/errors.h"
#include "filesystem/file_io.h"
#include "transcoding/blanks.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"

namespace korvat {

bool TmainF::Attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const GxtError& error) {
        Dialogs().Error(this, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        Dialogs().Error(this, QString::fromUtf8(kOutOfMemoryMessage));
    }
    return false;
}

bool TmainF::ReadIntoDocument(const QString& path, std::optional<int>& truncatedTable) {
    truncatedTable.reset();
    ReadObserver observer;
    observer.OnSixteenBitHeader = [this] {
        GTASA = false;
        GTASA1->setChecked(false);
        GTASA1->setEnabled(false);
    };
    GxtDocument& doc = TheDocument();
    ReadOutcome outcome;
    // Taken before the read: a change made while it runs is seen at the save.
    OpenedIdentity = files::IdentityOf(ui::ToPath(path));
    files::RemoveStaleTemporaries(ui::ToPath(path));
    if (!Attempt([&] { outcome = ReadGxt(doc, ui::ToPath(path), observer); })) {
        ClearGxt(doc);
        return false;
    }
    if (!outcome.Accepted) {
        ClearGxt(doc);
        Dialogs().Message(this, QString::fromUtf8(outcome.RejectMessage));
        return false;
    }
    truncatedTable = outcome.TruncatedTable;
    return true;
}

void TmainF::WarnIfTruncated(const QString& path, const std::optional<int>& truncatedTable) {
    if (!truncatedTable) return;
    const auto& tables = TheDocument().Tables;
    const int index = *truncatedTable;
    const QString name = index >= 0 && index < static_cast<int>(tables.size())
                             ? ui::BytesToQString(TableName(tables[static_cast<std::size_t>(index)]))
                             : QString();
    Dialogs().Warning(this, QStringLiteral("File ") + path + QStringLiteral(" ends early: table ") + name +
                                QStringLiteral(" and the tables after it are incomplete."));
}

void TmainF::EnterNoFileState() {
    CurrentFile.clear();
    SetLabel1(QString());
    ClearControls();
    Busy = false;
}

void TmainF::StoreTextBox() {
    const int key = SelectedKey();
    if (key < 0) return;
    const std::string text = RichEdit1Bytes();
    if (text.empty()) return;
    SelectedTable()->SetText(static_cast<std::size_t>(key), EncodeForStorage(TrimBlanks(text), CurrentTextSettings()));
}

void TmainF::ShowFirstEntry() {
    FillTableList();
    ListBox1->SetItemIndex(0);
    FillEntryList();
    ListBox2->SetItemIndex(0);
    if (const auto text = SelectedText()) SetRichEdit1Bytes(DecodeForDisplay(*text, CurrentTextSettings()));
}

void TmainF::OpenGxtFile(const QString& path) {
    CurrentFile = path;
    Busy = true;
    KeyNamesActive = false;
    FindResumeIndex = 0;
    ShowWait();
    ClearControls();
    Usedecoding1->setEnabled(true);
    GTASA1->setEnabled(true);

    std::optional<int> truncatedTable;
    if (!ReadIntoDocument(path, truncatedTable)) {
        EnterNoFileState();
        return;
    }
    ShowFirstEntry();
    SetLabel1(QString());
    EnableControls(true);
    AddRecent(path);
    Busy = false;
    WarnIfTruncated(path, truncatedTable);
}

void TmainF::OpenGXT1Click() {
    const auto chosen = Dialogs().OpenFile(this, OpenDialog1);
    if (!chosen) return;
    CurrentFile = ui::FromPath(*chosen);
    OpenGxtFile(CurrentFile);
}

bool TmainF::ConfirmOverwriteIfChanged() {
    if (files::IdentityOf(ui::ToPath(CurrentFile)) == OpenedIdentity) return true;
    return Dialogs().AskYesNo(this, QStringLiteral("File ") + CurrentFile +
                                        QStringLiteral(" was changed by another program after it was "
                                                       "opened. Overwrite it?"));
}

void TmainF::Save1Click() {
    if (CurrentFile.isEmpty()) return;
    if (!ConfirmOverwriteIfChanged()) return;
    Busy = true;
    ShowWait();
    StoreTextBox();
    const auto path = ui::ToPath(CurrentFile);
    if (Attempt([&] { WriteGxt(TheDocument(), path, CreateBak); })) OpenedIdentity = files::IdentityOf(path);
    // Also after a failed write: a label stuck on "Wait ..." and a Busy flag
    // left set would hide the save prompt for the rest of the run.
    SetLabel1(QString());
    Busy = false;
}

void TmainF::SaveAs1Click() {
    if (CurrentFile.isEmpty()) return;
    const auto chosen = Dialogs().SaveFile(this, SaveDialog1);
    if (!chosen) return;

    Busy = true;
    ProcessMessages();
    ShowWait();
    Edit1->clear();
    const bool keyNamesWereActive = KeyNamesActive;
    KeyNamesActive = false;
    const QString previousFile = CurrentFile;
    CurrentFile = ui::FromPath(*chosen);

    const int tableRow = ListBox1->ItemIndex();
    const int entryRow = ListBox2->ItemIndex();
    StoreTextBox();
    ClearControls();
    ProcessMessages();

    if (!Attempt([&] { WriteGxt(TheDocument(), *chosen, false); })) {
        RestoreAfterFailedSaveAs(previousFile, keyNamesWereActive, tableRow, entryRow);
        return;
    }
    std::optional<int> truncatedTable;
    if (!ReadIntoDocument(CurrentFile, truncatedTable)) {
        EnterNoFileState();
        return;
    }
    ShowRows(tableRow, entryRow);
    SetLabel1(QString());
    ProcessMessages();
    EnableControls(true);
    AddRecent(CurrentFile);
    Busy = false;
    WarnIfTruncated(CurrentFile, truncatedTable);
}

void TmainF::ShowRows(int tableRow, int entryRow) {
    FillTableList();
    ListBox1->SetItemIndex(tableRow);
    ListBox1Click();
    ListBox2->SetItemIndex(entryRow);
    ListBox2Click();
}

// The write failed, but the document in memory is whole: the window goes
// back to the file that was open, as it was, so the user can try again.
void TmainF::RestoreAfterFailedSaveAs(const QString& previousFile, bool keyNamesWereActive,
                                      int tableRow, int entryRow) {
    CurrentFile = previousFile;
    KeyNamesActive = keyNamesWereActive;
    ShowRows(tableRow, entryRow);
    SetLabel1(QString());
    EnableControls(true);
    Busy = false;
}

void TmainF::CloseFile1Click() {
    if (CurrentFile.isEmpty()) return;
    CurrentFile.clear();
    ClearGxt(TheDocument());
    Edit1->clear();
    ClearControls();
    Busy = false;
    FindResumeIndex = 0;
    KeyNamesActive = false;
}

void TmainF::Exit1Click() { close(); }

}  // namespace korvat
