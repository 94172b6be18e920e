#pragma once
// The main window: its controls, menu and common dialogs, and every handler
// of the editor's commands. It is a view over its Workspace, which holds the
// document, the settings and the rest of the editor's state; the handlers
// call the workspace's commands and show what they return. The handlers live
// in several files, one per command group (main_*.cpp).

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "window/controls.h"
#include "window/platform/dialogs.h"
#include "workspace/workspace.h"

class QAction;
class QPlainTextEdit;
class QHelpEvent;
class QMenu;
class QTimer;

namespace korvat {

namespace ui {
class EntryStatePanel;
}

class TFonts;
class TreplasF;
class TAddNameF;
class FindDialog;
class EntryFilterBar;
class ResultsPanel;
class SuggestionsPane;
class GlossaryMarks;
class ProblemsDock;
class ChecksDialog;
class SpellingSupport;
class SpellingHighlighter;
class SpellingMenu;
class StatisticsDialog;

// What the window needs from the outside world; tests point it at
// temporary folders and scripted dialogs.
struct WindowEnvironment {
    std::filesystem::path ProgramDir;    // settings, FONTS.fmp and dictionaries
    std::filesystem::path WorkingDir;    // looked at first for dictionaries
    ui::Dialogs* Dialogs = nullptr;      // not owned; outlives the window
    std::filesystem::path UserDir = {};  // instead of ProgramDir when that cannot be written
    std::filesystem::path DataDir = {};  // the user's data folder; empty: none
    // Where file dialogs start when nothing was opened yet; empty: the system's choice.
    std::filesystem::path DocumentsDir = {};
};

// The status label's mark of typed text that is not yet saved.
inline const QString kSavePrompt = QStringLiteral("SAVE Ctrl+S ");

class TmainF : public QMainWindow {
    Q_OBJECT
  public:
    explicit TmainF(WindowEnvironment environment, QWidget* parent = nullptr);
    ~TmainF() override;

    // Creates the dialogs that live as long as the program, in start-up
    // order: the font map, replace and add-entry dialogs, hidden.
    void CreateDialogs();
    // The file named on the command line, if any, opened as "Open GXT" does.
    void OpenAtStart(const QStringList& arguments);

    // What the window shows; every change goes through its menus, lists and
    // dialogs. Controls and actions are found by their object names, which
    // are the names below.
    const Workspace& Work() const { return work_; }
    // The open file's path as the window shows it; empty when none.
    QString CurrentFile() const;
    // The recent list as the Reopen submenu shows it.
    QStringList RecentFiles() const;
    // A command is changing the controls (the text box then shows no save prompt).
    bool IsBusy() const { return Busy; }
    // The token palette's row under the mouse (-1: none) and its hint.
    int HoveredPaletteRow() const { return HoverIndex; }
    const QString& HoveredPaletteHint() const { return HoverHint; }

    // Client area at creation; the border is fixed, only the program resizes.
    static constexpr int kClientWidth = 687;
    static constexpr int kClientHeight = 460;
    static constexpr int kPaneWidth = 400;
    static constexpr int kProgressWidth = 300;
    static constexpr int kProblemsHeight = 180;  // the Problems panel, docked
    static constexpr int kFontMapPanelWidth = 130;
    void SetClientSize(int width, int height);
    // "Resizable window": the border may be dragged, above the fixed size.
    void ResizeClient(int width, int height);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ui::Dialogs& Dialogs() const { return *env_.Dialogs; }

    // ---- Controls (absolute places in the client area)
    QWidget* Client = nullptr;  // the client area below the menu
    QFrame* Panel1 = nullptr;
    ui::TListBox* ListBox1 = nullptr;
    QFrame* Panel2 = nullptr;
    ui::TListBox* ListBox2 = nullptr;
    ui::TRichEdit* RichEdit1 = nullptr;
    ui::TNameEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanels[3] = {};
    QLabel* FontMapPanel = nullptr;  // which font map is in use, in GTA SA mode
    QListWidget* ListBox3 = nullptr;
    // With an original open: its text beside the text box, the token line
    // under the text box, and the progress in the status bar.
    QPlainTextEdit* RichEdit2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* ProgressPanel = nullptr;

    // ---- Menu
    QAction* OpenGXT1 = nullptr;
    QMenu* Reopen1 = nullptr;
    QAction* EarlierVersions1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* CloseFile1 = nullptr;
    QAction* OpenOriginal1 = nullptr;
    QAction* CloseOriginal1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Fonts1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* FindString1 = nullptr;
    QAction* Findnext1 = nullptr;
    QAction* Replase1 = nullptr;
    QAction* FindNextUntranslated1 = nullptr;
    QAction* Exporttxt1 = nullptr;
    QAction* Importtxt1 = nullptr;
    QAction* Exportwithname1 = nullptr;
    QAction* ImportWSN = nullptr;
    QAction* ExportPO1 = nullptr;  // with an original open
    QAction* ImportPO1 = nullptr;
    QAction* AddTab1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* CreateBak1 = nullptr;
    QAction* GTASA1 = nullptr;
    QAction* Usedecoding1 = nullptr;
    QAction* AskToSave1 = nullptr;
    QAction* ResizableWindow1 = nullptr;
    QAction* AddKeyName1 = nullptr;
    QAction* DecodeOriginal1 = nullptr;

    // ---- Common dialogs, shown through Dialogs()
    const ui::FileDialogRequest OpenDialog1{QStringLiteral("GXT(SA/IV)|*.gxt"), QString(), {}};
    const ui::FileDialogRequest SaveDialog1{
        QStringLiteral("GXT(SA/IV)|*.gxt"), QStringLiteral("*.gxt"), {}};
    const ui::FileDialogRequest SaveDialog2{QStringLiteral("text|*.txt"), QString(), {}};
    const ui::FileDialogRequest OpenDialog2{QStringLiteral("Tab Name (txt)|*.txt"), QString(), {}};
    const ui::FileDialogRequest SaveDialog3{QStringLiteral("ntxt|*.ntxt"), QString(), {}};
    const ui::FileDialogRequest SaveDialogPo{QStringLiteral("PO|*.po"), QString(), {}};
    const ui::FileDialogRequest OpenDialogPo{QStringLiteral("PO|*.po"), QString(), {}};
    const ui::FileDialogRequest OpenDialog3{QStringLiteral("NTXT|*.ntxt"), QString(), {}};
    const ui::FileDialogRequest OpenDialog4{QStringLiteral("GXT(SA/IV)|*.gxt"), QString(), {}};

    // ---- Window state (the editor's own state is the workspace's)
    bool Busy = false;  // a command is changing the controls: no save prompt
    QString box_text_;  // the text box's text as its last change left it
    int HoverIndex = -1;
    QString HoverHint;
    bool FindNameOpen = false;
    bool FindNameHidden = false;

    // ---- Dialogs that live as long as the program
    TFonts* Fonts = nullptr;
    TreplasF* replasF = nullptr;
    TAddNameF* AddNameF = nullptr;

    // ---- Set-up and tear-down, settings, recent files
    void FormCreate();
    void FormDestroy();  // runs once, from closing or from destruction
    void BuildReopenMenu();
    // The Config menu's check marks show the workspace's settings.
    void ShowSettings();
    void ReopenItemClick(QAction* item);
    void CreateBak1Click();
    void Usedecoding1Click();
    void GTASA1Click();
    void AskToSave1Click();
    void ResizableWindow1Click();
    // The size the mode and the pane call for (main_window_size.cpp), then
    // the window kept on its screen: moved and, if it must, narrowed.
    void ApplyWindowSizing();
    void KeepOnScreen();
    // With "Resizable window" on, the size is handed to the workspace to keep.
    void KeepWindowSize();
    int PaneRoom() const;  // the width the original's pane adds; 0 without it
    // The pane's width when it and the text box share `room`.
    int PaneWidthFor(int room) const;
    void StatusBar();  // idle handler

    // ---- File commands and selection
    void OpenGxtFile(const QString& path);
    // A file chosen outside the open dialog (dropped, given at start).
    void OpenGivenFile(const QString& path);
    // A table or an entry chosen in the lists by the user (not by a command).
    void TableChosen();
    void EntryChosen();
    // Before the typed text is left: true to go on. With "Ask to save typed
    // text" on and the label showing the save prompt, asks; Yes saves as
    // Save does (false when that failed), No goes on, Cancel stays.
    bool ConfirmLeavingTypedText();
    void OpenGXT1Click();
    void Save1Click();
    void SaveAs1Click();
    void CloseFile1Click();
    void Exit1Click();
    void ListBox1Click();
    void ListBox2Click();
    void RichEdit1Change();
    // The box reports a change: of its text (RichEdit1Change), or only of
    // its marks' formats (spelling, tokens), which is no typing.
    void TextBoxChanged();
    void FormResize();

    // ---- Helpers the commands share
    // Where a file dialog starts: `preferred`, else the user's Documents.
    std::filesystem::path DialogFolder(const std::filesystem::path& preferred) const {
        return preferred.empty() ? env_.DocumentsDir : preferred;
    }
    // The selected entry's index in its table's Keys, -1 when none.
    int SelectedKey() const;
    // The text box as the workspace stores it into the selected entry.
    TypedText TextBoxContents() const;
    // Shows what a workspace command asks to show, each over `parent`.
    void Show(const Notices& notices, QWidget* parent = nullptr);
    // Shows the selected entry's text again (after the font map changed).
    void ShowSelectedEntryAgain();
    // Sets the status label, sized to its text.
    void SetLabel1(const QString& text);
    // Sets Label1 to "Wait ..." and paints it.
    void ShowWait();
    // Lets pending window events run once.
    static void ProcessMessages();
    // The text box's text as bytes (lines joined by CR LF) and back.
    std::string RichEdit1Bytes() const;
    void SetRichEdit1Bytes(std::string_view bytes);
    // Fills the lists from the workspace (no selection is made).
    void FillTableList();
    void FillEntryList();  // the rows, then their marks
    void FillEntryRows();
    // No file open: empty, disabled controls.
    void ClearControls();
    void EnableControls(bool enabled);
    void EnableTextBox();
    // Selects table `table`, then the row that shows `entry`, and shows it.
    void ShowEntry(const EntryRef& entry);

    // ---- Find commands
    void Find1Click();
    void FindString1Click();
    void Findnext1Click();
    void AppMinimize();
    void AppRestore();
    FindDialog* FindDialog1 = nullptr;  // Find Name; both are created on first use
    FindDialog* FindDialog2 = nullptr;  // Find String
    void CreateFindDialogs();
    void FindDialog1Find();
    void FindDialog1Close();
    void FindDialog2Find();
    // Find Name with key names shown: the found entry takes the typed name.
    void LearnFoundName(const EntryRef& entry, const std::string& name);
    // Selects the first occurrence of `text` after the text box's selection.
    void SelectInTextBox(const QString& text);

    // ---- The original beside the translation
    void OpenOriginal1Click();
    void CloseOriginal1Click();
    void DecodeOriginal1Click();
    void FindNextUntranslated1Click();
    // The pane and the token line for the selected entry.
    void ShowOriginal();
    // The entry list's marks and the status bar's progress, as the document
    // stands now against the original.
    void ShowMarks();
    void ShowProgress();
    // The window with or without the pane.
    void ShowOriginalLayout();
    // The commands that need an original: enabled only while one is open.
    void EnableOriginalCommands();

    // ---- Replace (the replace dialog runs it and reports each change)
    void Replase1Click();
    // A change of Replace All: shown when the last was shown long enough ago.
    void FollowReplacedEntry(const EntryRef& changed);
    // With key names shown, the name box shows the selected entry's name.
    void ShowNameOfSelectedEntry();

    // ---- Finding and reusing translations (main_reuse.cpp)
    EntryFilterBar* FilterBar = nullptr;
    ResultsPanel* Results = nullptr;
    SuggestionsPane* Suggestions = nullptr;
    // While the original's translation memory is being built, the
    // suggestions wait for it: polled, then shown for the entry chosen then.
    QTimer* MemoryWait = nullptr;
    void ShowSuggestions();
    QAction* Filter1 = nullptr;
    QAction* FillIdentical1 = nullptr;
    QAction* Glossary1 = nullptr;
    GlossaryMarks* GlossaryUnderline = nullptr;
    const ui::FileDialogRequest OpenDialogGlossary{QStringLiteral("CSV|*.csv"), QString(), {}};
    void BuildGlossaryItem(QMenu* config);
    // Config > Glossary...: a CSV chosen, or the glossary given up.
    void Glossary1Click();
    RowRef chosen_result_;
    void BuildReuseControls();
    void BuildReuseMenu(QMenu* edit);
    void PlaceReuseControls();
    bool FilterActive() const;
    // The rows the filter leaves out are hidden; the count shows.
    // `freshRows`: the list was just filled, no row is hidden yet.
    void HideFilteredRows(bool freshRows);
    // The first row the filter shows, -1 when none.
    int FirstShownRow() const;
    void EntryFilterChanged();
    void Filter1Click();
    void FilterAllTablesClick();
    bool RowPassesFilter(const RowRef& row) const;
    // Find Next Untranslated among the entries the filter shows.
    std::optional<RowRef> NextUntranslatedWithinFilter() const;
    void FindAllClick();
    // Find String / Find Next with options or within the filter.
    void FindWithOptions();
    // Selects bytes [start, start + length) of the shown text in the text box.
    void SelectShownBytes(std::size_t start, std::size_t length);
    void ResultChosen();
    // Under and in the original's pane: the suggestions, the glossary's terms.
    void ShowOriginalAids();
    void InsertSuggestion(int index);
    void FillIdentical1Click();

    // ---- Entry commands
    void AddTab1Click();
    void Delete1Click();
    // The add-entry dialog's Add: the dialog closes when the entry was added.
    void AddEntryNamed(const QString& typed);

    // ---- Key names
    void AddKeyName1Click();

    // ---- Text exchange (main_exchange_commands.cpp)
    void Exporttxt1Click();
    void Importtxt1Click();
    void Exportwithname1Click();
    void ImportWSNClick();
    void ExportPO1Click();
    void ImportPO1Click();
    // Writes the selected table to a file the user names (nothing when no
    // table is selected, `proposed` then being nullopt).
    using TableExport = std::function<void(int tableRow, const std::filesystem::path&, Notices&)>;
    void ExportSelectedTable(const std::optional<std::string>& proposed,
                             ui::FileDialogRequest dialog, const TableExport& write);
    // Applies a file the user picks; the table to show afterwards, or nullopt
    // when nothing changed.
    using FileImport = std::function<std::optional<int>(const std::filesystem::path&, Notices&)>;
    void ImportIntoNamedTable(const ui::FileDialogRequest& dialog, const FileImport& read);
    void ExportInFormat(ExchangeFormat format, const ui::FileDialogRequest& dialog);
    void ImportInFormat(ExchangeFormat format, const ui::FileDialogRequest& dialog);

    // ---- Checks (main_checks.cpp): the Problems panel, Config -> Checks,
    // the text box's spelling underline and menu, statistics
    QAction* Problems1 = nullptr;
    QAction* Statistics1 = nullptr;
    QAction* Checks1 = nullptr;
    ProblemsDock* ProblemsDock1 = nullptr;
    ChecksDialog* ChecksDialog1 = nullptr;
    StatisticsDialog* StatisticsDialog1 = nullptr;
    SpellingSupport* Spelling = nullptr;
    SpellingHighlighter* SpellingHighlighter1 = nullptr;
    SpellingMenu* SpellingMenu1 = nullptr;
    void BuildChecks(QMenu* config);
    void Problems1Click();
    void Statistics1Click();
    void Checks1Click();
    void ChecksChosen(const CheckSettings& settings);
    // After any command: the Problems panel and the underline follow.
    void FollowChecks();
    void ShowProblemEntry(int tableRow, int entryRow);
    // The room the docked Problems panel takes below the client area, and
    // the window sized for the client area with that room.
    int ProblemsRoom() const;
    void KeepClientHeight(int clientHeight);
    // ---- The record of changes, the title and leaving the file
    //      (main_undo.cpp, main_title.cpp, main_leaving.cpp, main_save_next.cpp)
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* SaveAndNextUntranslated1 = nullptr;
    // Undo and Redo at the top of the Edit menu. In the text box Ctrl+Z and
    // Ctrl+Y reach them too, instead of the box's own handling.
    void BuildUndoItems(QMenu* edit);
    // The text box's typing first, as the box undoes and redoes it; then
    // whole changes of the document, one step at a time.
    void Undo1Click();
    void Redo1Click();
    // A step shows its entry afresh: the question before typing is dropped.
    bool ConfirmLeavingTypingForStep();
    // After a step of Undo or Redo: the lists and the text box at the row
    // the step touched (nullopt: where they were).
    void ShowAfterStep(const std::optional<RowRef>& row);
    // The title bar names the file, with "*" while the document or the text
    // box differs from it; Undo and Redo are enabled when they can act.
    void ShowTitle();
    // Before the open file is left (Close File, Open, Reopen, a file dropped
    // or named at start, Exit): true to go on. Asks whenever the document
    // differs from the file, and about typed text as "Ask to save typed
    // text" says; Yes saves as Save does (the typed text with it only when
    // that option is on), No goes on, Cancel stays.
    bool ConfirmLeavingFile();
    // Stores the typed text and writes the file as Save does, then goes
    // where Find Next Untranslated goes.
    void SaveAndNextUntranslated1Click();

    // ---- Entry states, notes and the update to a new original (main_states.cpp)
    QAction* UpdatetoNewOriginal1 = nullptr;
    QAction* MarkasReviewed1 = nullptr;
    QAction* KeepasOriginal1 = nullptr;         // checked: the selected entry stays as the original
    QAction* NotforTranslation1 = nullptr;      // checked: left out of the counts
    ui::EntryStatePanel* StatePanel = nullptr;  // under the original pane
    void BuildStateItems(QMenu* edit);
    void CreateStatePanel();
    void UpdatetoNewOriginal1Click();
    void MarkasReviewed1Click();
    void KeepasOriginal1Click();
    void NotforTranslation1Click();
    void StatePanelNoteEdited(const QString& note);
    // The selected entry's state: the panel, its changed words in the pane,
    // the Edit menu's check marks.
    void ShowEntryState();
    // After a command changed a state: the marks, the counts and the panel.
    void ShowStateChange();

    // ---- Font map
    void Fonts1Click();

    // ---- Token palette
    void RichEdit1KeyPress(QChar& Key);
    void ListBox3KeyPress(QChar& Key);  // a null Key: the key was used
    void ListBox3DblClick();
    void ListBox3MouseMove(const QPoint& pos);  // pos in ListBox3's viewport
    void Edit1DblClick();
    // Hint for the palette item under the mouse; true when it handled the event.
    bool PaletteShowHint(QHelpEvent* event);
    // The first opening hooks the palette's events up.
    void PreparePalette();
    void OpenPalette();
    QPoint PalettePlace() const;
    // Writes the chosen token over the text box's selection as typing would.
    void InsertChosenToken();

    void BuildControls();
    void BuildMenu();
    void CentreOnScreen();
    // Runs a handler so that a failure to allocate is reported and survived.
    void RunCommand(void (TmainF::*handler)());
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, void (TmainF::*handler)());
    QAction* AddCheckItem(QMenu* menu, const char* name, const QString& caption,
                          void (TmainF::*handler)());
    // Fills both lists and shows row 0 of each (a fresh read).
    void ShowFirstEntry();
    // Fills the table list, then selects the rows through the click handlers.
    void ShowRows(int tableRow, int entryRow);
    void EnterNoFileState();
    void RestoreAfterFailedSaveAs(int tableRow, int entryRow);
    // Shows the selected entry in the text box and remembers its rows.
    void ShowSelectedText();
    // Stores the typed text and writes the file, as Save does; false (the
    // save prompt kept) when the write failed.
    bool SaveTypedText(const TypedText& typed);
    // Before the document is written to `target`: false when the user
    // answers No to writing a document opened cut short over its file.
    bool ConfirmWritingCutShort(const std::filesystem::path& target);
    // Before the document is written over a file another program changed:
    // Yes writes, No (the default) leaves both as they are, Reload puts the
    // other program's file in place of the document (false unless Yes).
    bool ConfirmOverwritingChangedFile(const TypedText& typed);
    void ReloadChangedFile(const TypedText& typed);
    // The typed text as the user wants it stored, after the question about
    // characters that storing would alter; nullopt: back to the text.
    std::optional<TypedText> StorableTypedText(const TypedText& typed);
    // "Close File" without the question (Reopen has asked already).
    void CloseOpenFile();
    // File > Earlier Versions: the versions kept of the open file (or, with
    // none open, of the file opened last); the one chosen opens as Open GXT
    // opens a file.
    void EarlierVersions1Click();

    WindowEnvironment env_;
    // The rows of the entry whose text the text box was last filled with:
    // what was typed belongs to it, even once the lists show another row.
    int shown_table_row_ = -1;
    int shown_entry_row_ = -1;
    Workspace work_;
    bool destroyed_ = false;
    bool was_minimized_ = false;
    int pane_room_shown_ = 0;     // the pane's width in the client width now
    bool sized_by_user_ = false;  // the kept size was applied once
    // Replace All follows its changes at a pace the eye can see.
    QElapsedTimer since_change_shown_;
    int changes_unread_ = 0;
};

}  // namespace korvat
