// The checks in the window: View -> Problems (a panel docked below the
// lists), View -> Statistics, Config -> Checks, and the text box's spelling
// underline with its right-click menu.

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>

#include "window/checks_dialog.h"
#include "window/command_guard.h"
#include "window/controls.h"
#include "window/mainU.h"
#include "window/problems_dock.h"
#include "window/spelling_highlighter.h"
#include "window/spelling_menu.h"
#include "window/spelling_support.h"
#include "window/statistics_dialog.h"
#include "workspace/spelling_judge.h"

namespace korvat {

// Builds the menu items, the spelling helpers and the docked panel, then keeps the client area's
// height steady while the panel comes and goes. The handlers use the highlighter, Spelling and the
// panel without null checks, so this must run before them. Chosen settings go to the workspace
// first, then to the highlighter and the panel. A row chosen in the panel goes the other way,
// through ShowProblemEntry into the two lists.
void TmainF::BuildChecks(QMenu* config) {
    Checks1 =
        AddMenuItem(config, "Checks1", QStringLiteral("C&hecks..."), {}, &TmainF::Checks1Click);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    Problems1 =
        AddCheckItem(view, "Problems1", QStringLiteral("&Problems"), &TmainF::Problems1Click);
    Statistics1 = AddMenuItem(view, "Statistics1", QStringLiteral("&Statistics..."), {},
                              &TmainF::Statistics1Click);

    // Spelling comes first because the highlighter, the menu and the panel each take it by
    // reference; the menu needs the highlighter as well.
    Spelling = new SpellingSupport(env_.ProgramDir, UserWordList(env_.DataDir), this);
    SpellingHighlighter1 = new SpellingHighlighter(work_, *Spelling, *RichEdit1);
    SpellingMenu1 = new SpellingMenu(*RichEdit1, *SpellingHighlighter1, *Spelling, this);

    ProblemsDock1 = new ProblemsDock(work_, *Spelling, this);
    // DockWidgetClosable is left out, so the panel has no close button that could hide it while
    // Problems1 stays checked.
    ProblemsDock1->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    ProblemsDock1->setFixedHeight(kProblemsHeight);
    addDockWidget(Qt::BottomDockWidgetArea, ProblemsDock1);
    ProblemsDock1->hide();
    connect(ProblemsDock1, &ProblemsDock::entryChosen, this, &TmainF::ShowProblemEntry);
    // Floating, the panel sizes itself; docked, the window makes room for it.
    connect(ProblemsDock1, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // Read before the height limits change, since a new layout could alter it.
        const int clientHeight = Client->height();
        if (floating) {
            // setFixedHeight pinned both the minimum and the maximum, so both must be lifted
            // before the resize can take effect.
            ProblemsDock1->setMinimumHeight(0);
            ProblemsDock1->setMaximumHeight(QWIDGETSIZE_MAX);
            ProblemsDock1->resize(ProblemsDock1->width(), kProblemsHeight * 2);
        } else {
            ProblemsDock1->setFixedHeight(kProblemsHeight);
        }
        KeepClientHeight(clientHeight);
    });
    connect(SpellingMenu1, &SpellingMenu::wordAdded, this, [this](const Notices& shown) {
        Show(shown);
        ProblemsDock1->Follow(true);
    });
}

// Height the docked panel takes from the window, or 0 when it is missing, hidden or floating.
// isVisibleTo also counts a panel that will appear once the window itself is shown.
int TmainF::ProblemsRoom() const {
    if (ProblemsDock1 == nullptr || !ProblemsDock1->isVisibleTo(this) ||
        ProblemsDock1->isFloating())
        return 0;
    // The panel and the separator between it and the client area.
    return kProblemsHeight +
           style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
}

void TmainF::KeepClientHeight(int clientHeight) {
    if (work_.Resizable())
        ResizeClient(Client->width(), clientHeight);
    else
        SetClientSize(Client->width(), clientHeight);
}

void TmainF::Problems1Click() {
    // The mark is read as the state before the click: unchecked gives show = true, and the mark is
    // then set here.
    const bool show = !Problems1->isChecked();
    const int clientHeight = Client->height();
    Problems1->setChecked(show);
    ProblemsDock1->setVisible(show);
    KeepClientHeight(clientHeight);
    FollowChecks();
}

// The two dialogs are made on first use.
void TmainF::Checks1Click() {
    if (ChecksDialog1 == nullptr) {
        ChecksDialog1 = new ChecksDialog(Dialogs(), this);
        connect(ChecksDialog1, &ChecksDialog::chosen, this, &TmainF::ChecksChosen);
    }
    ChecksDialog1->Open(work_.Checks());
}

void TmainF::ChecksChosen(const CheckSettings& settings) {
    ui::RunGuarded(this, Dialogs(), [this, settings] {
        // Must precede FollowChecks, which reads the settings back from the workspace.
        Show(work_.ChooseChecks(settings), ChecksDialog1);
        SpellingHighlighter1->rehighlight();
        FollowChecks();
    });
}

void TmainF::FollowChecks() {
    // The dictionary loads in the background from the first file on.
    if (work_.HasFile() && work_.Checks().Enabled.On(FindingKind::Spelling)) Spelling->Worker();
    ProblemsDock1->Follow();
}

void TmainF::ShowProblemEntry(int tableRow, int entryRow) {
    ui::RunGuarded(this, Dialogs(), [this, tableRow, entryRow] {
        // A row that no longer matches a table is dropped before the user is asked about typed
        // text.
        if (!work_.HasFile() || work_.TableAt(tableRow) == nullptr) return;
        if (!ConfirmLeavingTypedText()) return;
        // With table 2 already selected, a call with (2, 5) skips the table's click and moves only
        // the entry list.
        if (tableRow != ListBox1->ItemIndex()) {
            ListBox1->SetItemIndex(tableRow);
            ListBox1Click();
        }
        // A negative entryRow selects the table alone.
        if (entryRow >= 0) {
            ListBox2->SetItemIndex(entryRow);
            ListBox2Click();
        }
    });
}

void TmainF::Statistics1Click() {
    if (StatisticsDialog1 == nullptr) StatisticsDialog1 = new StatisticsDialog(work_, this);
    StatisticsDialog1->ShowCounts();
}

}  // namespace korvat
