// The main window's construction: controls at their places, the menu, and
// the window events that lead to handlers.

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>

#include "window/AddNameU.h"
#include "window/alfabet.h"
#include "window/command_guard.h"
#include "window/eliding_label.h"
#include "window/entry_state_panel.h"
#include "window/mainU.h"
#include "window/program_resources.h"
#include "window/replasU.h"
#include "window/storable_marks.h"

namespace korvat {
namespace {

// Builds the main window and leads its events to handlers. The constructor makes the controls,
// then the menu, then sizes the window, and ends with FormCreate, which starts the workspace and
// shows its settings. Menu commands and list clicks go through RunCommand, which resets Busy and
// the label when a handler stops half-way. FormResize works out the layout afresh from the sizes
// of Client and the status bar, and runs again whenever Client is resized. Closing and destruction
// both call FormDestroy, which does its work once.
const QColor kMaroon(0x80, 0x00, 0x00);

// A pixel size, unlike a point size, does not vary with the screen's DPI, so the text keeps to the
// pixel geometry of the controls.
QFont PixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

// The steps depend on each other. work_ reads env_, so env_ must also be declared before it in the
// class, as members are initialised in declaration order. BuildMenu needs RichEdit1 for the undo
// key filter, SetClientSize needs the finished menu's height, and FormCreate sets check marks on
// the menu's items.
TmainF::TmainF(WindowEnvironment environment, QWidget* parent)
    : QMainWindow(parent),
      env_(std::move(environment)),
      work_(WorkspaceFolders{env_.ProgramDir, env_.WorkingDir, env_.UserDir, env_.DataDir}) {
    Q_ASSERT(env_.Dialogs != nullptr);
    InitProgramResources();
    setObjectName(QStringLiteral("mainF"));
    setWindowTitle(QStringLiteral("Korvat_Editor"));
    setWindowIcon(ProgramIcon());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAcceptDrops(true);  // a GXT file dropped on the window opens
    BuildControls();
    BuildMenu();
    SetClientSize(kClientWidth, kClientHeight);
    CentreOnScreen();
    FormCreate();
}

// After a normal close FormDestroy has already run and returns at once; this call covers a window
// destroyed without being closed.
TmainF::~TmainF() { FormDestroy(); }

void TmainF::CreateDialogs() {
    // Fonts stands for all three dialogs: they are made together on the first call, and later
    // calls change nothing. The window is passed as their parent, and their signals bring results
    // back to it, such as showing the entry again after the font map is saved.
    if (Fonts != nullptr) return;
    Fonts = new TFonts(work_, Dialogs(), this);
    connect(Fonts, &TFonts::fontMapSaved, this, &TmainF::ShowSelectedEntryAgain);

    replasF = new TreplasF(work_, Dialogs(), this);
    connect(replasF, &TreplasF::entryReplaced, this, &TmainF::FollowReplacedEntry);
    connect(replasF, &TreplasF::lastEntryReplaced, this, &TmainF::ShowEntry);
    connect(replasF, &TreplasF::reportShown, this, &TmainF::ShowNameOfSelectedEntry);

    AddNameF = new TAddNameF(Dialogs(), this);
    connect(AddNameF, &TAddNameF::addRequested, this, &TmainF::AddEntryNamed);
}

void TmainF::BuildControls() {
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(Client);

    Panel1 = new QFrame(Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ListBox1 = new ui::TListBox(Panel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(0, 0, 129, 224);
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    Panel2->setGeometry(0, 224, 129, 15);
    // No geometry is set here: FormResize places this list below Panel2, at 224 + 15 = 239 in the
    // fixed-size window.
    ListBox2 = new ui::TListBox(Panel1);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    // Clicks go through RunCommand as menu commands do, so a handler that stops half-way does not
    // leave Busy set.
    connect(ListBox1, &ui::TListBox::Clicked, this, [this] { RunCommand(&TmainF::TableChosen); });
    connect(ListBox2, &ui::TListBox::Clicked, this, [this] { RunCommand(&TmainF::EntryChosen); });

    RichEdit1 = new ui::TRichEdit(Client);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(136, 0, 545, 393);
    RichEdit1->setFont(PixelFont(QStringLiteral("Courier New"), 15));
    // Long texts wrap at word boundaries, as a rich text box does.
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The key is passed by reference, so the handler can change the character as well as look at
    // it.
    RichEdit1->OnKeyPress = [this](QChar& key) { RichEdit1KeyPress(key); };
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, &TmainF::TextBoxChanged);
    MarkUnstorableCharacters(*RichEdit1, work_);

    Edit1 = new ui::TNameEdit(Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(136, 416, 161, 21);
    // The box only displays a name, which the selection handlers set from the entry row; it takes
    // no typing.
    Edit1->setReadOnly(true);
    connect(Edit1, &ui::TNameEdit::DoubleClicked, this, &TmainF::Edit1DblClick);

    Label1 = new QLabel(Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont labelFont = PixelFont(QStringLiteral("Arial Black"), 19);
    labelFont.setBold(true);
    labelFont.setItalic(true);
    Label1->setFont(labelFont);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, kMaroon);
    Label1->setPalette(labelPalette);
    // The height of 27 lasts, because SetLabel1 changes only the width and FormResize measures the
    // label's place from its height. Position and width are soon replaced.
    Label1->setGeometry(392, 405, 71, 27);

    Image1 = new QLabel(Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(640, 401, 32, 32);
    Image1->setPixmap(ProgramIcon().pixmap(32, 32));

    StatusBar1 = new QStatusBar(Client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(21);
    // Only the second and third widths stay as given. FormResize recalculates the first, the file
    // name's, from the room that is left.
    const int panelWidths[3] = {340, 60, 100};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new ui::ElidingLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFixedWidth(panelWidths[i]);
        StatusBar1->addWidget(StatusPanels[i]);
    }
    FontMapPanel = new ui::ElidingLabel(StatusBar1);
    FontMapPanel->setObjectName(QStringLiteral("FontMapPanel"));
    FontMapPanel->setFixedWidth(kFontMapPanelWidth);
    FontMapPanel->setIndent(3);
    StatusBar1->addWidget(FontMapPanel);

    RichEdit2 = new QPlainTextEdit(Client);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit2->setReadOnly(true);
    RichEdit2->setFont(RichEdit1->font());
    RichEdit2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit2->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Being hidden also tells the layout that there is no original: FormResize then reserves no
    // room for the pane and the text box takes the full width.
    RichEdit2->hide();
    Label2 = new QLabel(Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    CreateStatePanel();
    ProgressPanel = new ui::ElidingLabel(StatusBar1);
    ProgressPanel->setObjectName(QStringLiteral("ProgressPanel"));
    ProgressPanel->setFixedWidth(kProgressWidth);
    StatusBar1->addWidget(ProgressPanel);
    // FormResize takes kProgressWidth from the file name's panel only while this one is shown.
    ProgressPanel->hide();

    ListBox3 = new QListWidget(Client);
    ListBox3->setObjectName(QStringLiteral("ListBox3"));
    ListBox3->setGeometry(424, 8, 249, 97);
    ListBox3->setMouseTracking(true);
    // An item view receives its mouse and tooltip events on its viewport, so a filter on the list
    // itself would miss the tooltip requests.
    ListBox3->viewport()->installEventFilter(this);
    // The list lies over the text box, spanning x from 424 to 673 where the box begins at 136, so
    // it must be on top to be seen.
    ListBox3->raise();
    BuildReuseControls();
    Client->installEventFilter(this);  // last: FormResize needs every control
}

// The flag is set only when the handler returns, early returns included. If it is left by an
// exception that RunGuarded handles, the flag stays false and the reset below runs. Without the
// reset Busy could stay true, and later typing would no longer raise the save prompt.
void TmainF::RunCommand(void (TmainF::*handler)()) {
    bool completed = false;
    ui::RunGuarded(this, Dialogs(), [&] {
        (this->*handler)();
        completed = true;
    });
    if (completed) return;
    // The command stopped half-way: the window must not stay busy.
    Busy = false;
    SetLabel1(QString());
}

QAction* TmainF::AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, void (TmainF::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
    return action;
}

// Menu captions carry their Alt mnemonics ("&File"); F10 opens the first
// menu on every platform, as it does on Windows and in most Linux desktops.
void TmainF::BuildMenu() {
    QMenuBar* bar = menuBar();
    auto* toMenuBar = new QAction(this);
    toMenuBar->setObjectName(QStringLiteral("MenuBarKey"));
    toMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    toMenuBar->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu, so the window itself must hold it for the shortcut to work.
    addAction(toMenuBar);
    connect(toMenuBar, &QAction::triggered, this,
            [bar] { bar->setActiveAction(bar->actions().value(0)); });
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    OpenGXT1 = AddMenuItem(file, "OpenGXT1", QStringLiteral("&Open GXT"),
                           QKeySequence(Qt::CTRL | Qt::Key_O), &TmainF::OpenGXT1Click);
    Reopen1 = file->addMenu(QStringLiteral("&Reopen"));
    Reopen1->setObjectName(QStringLiteral("Reopen1"));
    Reopen1->setToolTipsVisible(true);  // each item's whole path
    EarlierVersions1 = AddMenuItem(file, "EarlierVersions1", QStringLiteral("Earlier &Versions..."),
                                   {}, &TmainF::EarlierVersions1Click);
    file->addSeparator();
    Save1 = AddMenuItem(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                        &TmainF::Save1Click);
    SaveAndNextUntranslated1 = AddMenuItem(
        file, "SaveAndNextUntranslated1", QStringLiteral("Save and &Next Untranslated"),
        QKeySequence(Qt::CTRL | Qt::Key_Return), &TmainF::SaveAndNextUntranslated1Click);
    // This replaces the single shortcut given above. Qt has separate codes for the main Return key
    // and the keypad's Enter, and both should work.
    SaveAndNextUntranslated1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    SaveAs1 =
        AddMenuItem(file, "SaveAs1", QStringLiteral("Save &As..."), {}, &TmainF::SaveAs1Click);
    CloseFile1 = AddMenuItem(file, "CloseFile1", QStringLiteral("&Close File"), {},
                             &TmainF::CloseFile1Click);
    file->addSeparator();
    OpenOriginal1 = AddMenuItem(file, "OpenOriginal1", QStringLiteral("Open Or&iginal..."), {},
                                &TmainF::OpenOriginal1Click);
    CloseOriginal1 = AddMenuItem(file, "CloseOriginal1", QStringLiteral("Close Origina&l"), {},
                                 &TmainF::CloseOriginal1Click);
    UpdatetoNewOriginal1 =
        AddMenuItem(file, "UpdatetoNewOriginal1", QStringLiteral("Update to New Ori&ginal..."), {},
                    &TmainF::UpdatetoNewOriginal1Click);
    file->addSeparator();
    Exit1 = AddMenuItem(file, "Exit1", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                        &TmainF::Exit1Click);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    // Installs an event filter on RichEdit1 as well, so BuildControls must have run.
    BuildUndoItems(edit);
    Fonts1 = AddMenuItem(edit, "Fonts1", QStringLiteral("&Fonts"), {}, &TmainF::Fonts1Click);
    edit->addSeparator();
    Find1 = AddMenuItem(edit, "Find1", QStringLiteral("Find &Name"),
                        QKeySequence(Qt::CTRL | Qt::Key_N), &TmainF::Find1Click);
    FindString1 = AddMenuItem(edit, "FindString1", QStringLiteral("Find &String"),
                              QKeySequence(Qt::CTRL | Qt::Key_F), &TmainF::FindString1Click);
    Findnext1 = AddMenuItem(edit, "Findnext1", QStringLiteral("Find Ne&xt"),
                            QKeySequence(Qt::Key_F3), &TmainF::Findnext1Click);
    Replase1 = AddMenuItem(edit, "Replase1", QStringLiteral("&Replase..."),
                           QKeySequence(Qt::CTRL | Qt::Key_R), &TmainF::Replase1Click);
    FindNextUntranslated1 =
        AddMenuItem(edit, "FindNextUntranslated1", QStringLiteral("Find Next Un&translated"),
                    QKeySequence(Qt::Key_F4), &TmainF::FindNextUntranslated1Click);
    BuildReuseMenu(edit);
    BuildStateItems(edit);
    edit->addSeparator();
    Exporttxt1 = AddMenuItem(edit, "Exporttxt1", QStringLiteral("&Export (txt)"), {},
                             &TmainF::Exporttxt1Click);
    Importtxt1 = AddMenuItem(edit, "Importtxt1", QStringLiteral("&Import (txt)"), {},
                             &TmainF::Importtxt1Click);
    edit->addSeparator();
    Exportwithname1 = AddMenuItem(edit, "Exportwithname1", QStringLiteral("Export &with name"), {},
                                  &TmainF::Exportwithname1Click);
    ImportWSN = AddMenuItem(edit, "ImportWSN", QStringLiteral("Import wit&h name"), {},
                            &TmainF::ImportWSNClick);
    edit->addSeparator();
    ExportPO1 = AddMenuItem(edit, "ExportPO1", QStringLiteral("Export (&PO)..."), {},
                            &TmainF::ExportPO1Click);
    ImportPO1 = AddMenuItem(edit, "ImportPO1", QStringLiteral("Imp&ort (PO)..."), {},
                            &TmainF::ImportPO1Click);

    QMenu* entry = bar->addMenu(QStringLiteral("E&ntry"));
    AddTab1 = AddMenuItem(entry, "AddTab1", QStringLiteral("&Add"), {}, &TmainF::AddTab1Click);
    Delete1 = AddMenuItem(entry, "Delete1", QStringLiteral("&Delete"), {}, &TmainF::Delete1Click);

    QMenu* config = bar->addMenu(QStringLiteral("&Config"));
    CreateBak1 = AddCheckItem(config, "CreateBak1", QStringLiteral("Create .&bak"),
                              &TmainF::CreateBak1Click);
    GTASA1 = AddCheckItem(config, "GTASA1", QStringLiteral("&GTASA"), &TmainF::GTASA1Click);
    Usedecoding1 = AddCheckItem(config, "Usedecoding1", QStringLiteral("&Use decoding"),
                                &TmainF::Usedecoding1Click);
    AskToSave1 = AddCheckItem(config, "AskToSave1", QStringLiteral("Ask to save &typed text"),
                              &TmainF::AskToSave1Click);
    ResizableWindow1 = AddCheckItem(config, "ResizableWindow1", QStringLiteral("&Resizable window"),
                                    &TmainF::ResizableWindow1Click);
    config->addSeparator();
    AddKeyName1 = AddMenuItem(config, "AddKeyName1", QStringLiteral("Add &Key Name"), {},
                              &TmainF::AddKeyName1Click);
    config->addSeparator();
    DecodeOriginal1 = AddCheckItem(config, "DecodeOriginal1", QStringLiteral("&Decode original"),
                                   &TmainF::DecodeOriginal1Click);
    BuildChecks(config);
    BuildGlossaryItem(config);
}

QAction* TmainF::AddCheckItem(QMenu* menu, const char* name, const QString& caption,
                              void (TmainF::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    // Qt flips the mark before `triggered`; the handlers flip it themselves,
    // so the automatic flip is undone first.
    connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
        // With a setting on, a click makes Qt clear the mark and pass false; this line sets it
        // again, then the handler turns the setting off and ShowSettings clears the mark. If the
        // handler returns early, as when the user keeps typed text, the mark still matches the
        // setting. setChecked does not emit triggered, so this does not call itself.
        action->setChecked(!checked);
        RunCommand(handler);
    });
    return action;
}

void TmainF::SetClientSize(int width, int height) {
    // The size hint is used because the bar may not have been laid out yet: the constructor calls
    // this before the window is shown.
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(width, height + menuHeight + ProblemsRoom());
    Client->setGeometry(0, menuHeight, width, height);
    // Called directly because Client gets no Resize event when its size stays the same, while
    // other things the layout reads may have changed.
    FormResize();
}

void TmainF::CentreOnScreen() {
    // With an available area of 1920 by 1040 at the origin and a window of 700 by 500, the centres
    // are (959, 519) and (349, 249), so the window moves to (610, 270). Without a primary screen
    // it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TmainF::FormResize() {
    const int H = Client->height();
    const int W = Client->width();
    const int S = StatusBar1->height();
    // At the fixed size every control has its place of the design; a
    // resizable window gives the lists a share of what it grew by.
    const bool grows = work_.Resizable();
    // The lists get a quarter of the extra width and a third of the extra height. If 200 pixels
    // are left after PaneRoom, the width is 129 + 50 = 179; 90 more in height gives the table list
    // 224 + 30 = 254. A window smaller than the design keeps the base sizes, as the growth never
    // goes below 0.
    const int listWidth = 129 + (grows ? std::max(0, W - kClientWidth - PaneRoom()) / 4 : 0);
    const int tablesHeight = 224 + (grows ? std::max(0, H - kClientHeight) / 3 : 0);
    Panel1->setGeometry(0, 0, listWidth, H - S);
    ListBox1->setGeometry(0, 0, listWidth, tablesHeight);
    Panel2->setGeometry(0, tablesHeight, listWidth, 15);
    // The entry list takes all the height left above the status bar, and none if the window is too
    // low for it.
    ListBox2->setGeometry(0, tablesHeight + 15, listWidth, std::max(0, H - S - tablesHeight - 15));
    StatusBar1->setGeometry(0, H - S, W, S);

    Label1->move(W / 2, H - Label1->height() - S - 10);
    Image1->move(W - Image1->width() - 10, H - Image1->height() - S - 10);
    // With an original open the pane takes the right end, beside the text box.
    const int left = listWidth + 7;
    const int paneWidth = PaneWidthFor(W - left - 10);
    // isVisibleTo tells whether the pane would show once the window does. isVisible would be false
    // for everything before the first show, and that layout would leave the pane out.
    const int paneRoom = RichEdit2->isVisibleTo(this) ? paneWidth + 6 : 0;
    // A list width of 129 gives left = 136. In a frame 700 wide the box gets 700 - 136 - 10 = 554
    // pixels, or 554 - 256 = 298 beside a pane of 250 with its gap of 6.
    RichEdit1->setGeometry(left, 0, std::max(0, frameGeometry().width() - left - 10 - paneRoom),
                           H - S - 50);
    // The state panel takes the pane's foot.
    const int stateRoom = StatePanel->isVisibleTo(this) ? StatePanel->WantedHeight() + 4 : 0;
    // The pane, the state panel and Label2 are placed from the geometry just given to the control
    // before them, so this order must be kept.
    RichEdit2->setGeometry(RichEdit1->x() + RichEdit1->width() + 6, RichEdit1->y(), paneWidth,
                           std::max(0, RichEdit1->height() - stateRoom));
    StatePanel->Place(RichEdit2->x(), RichEdit2->y() + RichEdit2->height() + 4, paneWidth);
    Label2->setGeometry(RichEdit1->x(), RichEdit1->y() + RichEdit1->height() + 2,
                        std::max(0, W / 2 - RichEdit1->x() - 4), 15);
    const int progressRoom = ProgressPanel->isVisibleTo(this) ? kProgressWidth : 0;
    // The file name takes what the other panels leave, so showing the progress panel shortens it.
    // The lower bound keeps a narrow window from asking for a negative width.
    StatusPanels[0]->setFixedWidth(
        std::max(0, W - StatusPanels[1]->width() - 105 - progressRoom - kFontMapPanelWidth));
    Edit1->move(left, H - Edit1->height() - S - 10);
    PlaceReuseControls();
}

void TmainF::closeEvent(QCloseEvent* event) {
    // If the user chooses to stay, ignoring the event keeps the window open and nothing is torn
    // down. Once destroyed_ is set, a further close event asks no second time.
    if (!destroyed_ && !ConfirmLeavingFile()) {
        event->ignore();
        return;
    }
    FormDestroy();
    event->accept();
}

void TmainF::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool minimized = isMinimized();
    // A state change also arrives for maximizing and the like, so the last minimized state is kept
    // and the handlers run only when it flips. Going from normal to maximized calls neither.
    if (minimized && !was_minimized_) AppMinimize();
    if (!minimized && was_minimized_) AppRestore();
    was_minimized_ = minimized;
}

bool TmainF::eventFilter(QObject* watched, QEvent* event) {
    // The resize is not consumed: it goes on to the base class below. For a tooltip over the
    // palette list, the result of PaletteShowHint decides whether the event stops here.
    if (watched == Client && event->type() == QEvent::Resize) FormResize();
    if (ListBox3 && watched == ListBox3->viewport() && event->type() == QEvent::ToolTip)
        return PaletteShowHint(static_cast<QHelpEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace korvat
