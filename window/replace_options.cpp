// The Replace dialog beyond Replace All as it always was: the find options,
// the tables it covers, and the preview that lets the user choose the
// entries. Every run of these is one change, which one Undo takes back.

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/command_guard.h"
#include "window/find_options_box.h"
#include "window/platform/cp1251_text.h"
#include "window/replace_preview.h"
#include "window/replasU.h"

namespace korvat {

// Called once by the constructor, which has already put the button row in grid row 5; this fills
// rows 3 and 4. It must create PreviewBTN before the constructor inserts that button into the row.
void TreplasF::AddOptions(QGridLayout* grid) {
    Options = new FindOptionsBox(false, this);
    ScopeBox = new QComboBox(this);
    ScopeBox->setObjectName(QStringLiteral("ReplaceScope"));
    // In the order of ReplaceScope; the Replace command's own scope, from the chosen table
    // to the last, is the default.
    ScopeBox->addItems({QStringLiteral("The chosen table"),
                        QStringLiteral("From the chosen table to the last"),
                        QStringLiteral("The whole file")});
    ScopeBox->setCurrentIndex(static_cast<int>(ReplaceScope::ToLastTable));
    auto* scopeLabel = new QLabel(QStringLiteral("Tables:"), this);
    scopeLabel->setBuddy(ScopeBox);
    grid->addWidget(Options, 3, 0, 1, 2);
    grid->addWidget(scopeLabel, 4, 0);
    grid->addWidget(ScopeBox, 4, 1);
    PreviewBTN = new QPushButton(QStringLiteral("Preview..."), this);
    PreviewBTN->setObjectName(QStringLiteral("PreviewBTN"));
    Preview = new ReplacePreviewDialog(this);
    connect(PreviewBTN, &QPushButton::clicked, this,
            [this] { ui::RunGuarded(this, dialogs_, [this] { PreviewBTNClick(); }); });
}

// The index is cast straight to the enum, so the items of ScopeBox must stay in step with the
// values of ReplaceScope.
ReplaceScope TreplasF::Scope() const { return static_cast<ReplaceScope>(ScopeBox->currentIndex()); }

// Works out all hits first and applies them afterwards. The replacement arrives already confirmed,
// from ReplaBTNClick.
void TreplasF::ReplaceAllWithOptions(const std::string& replacement) {
    const ReplacePreview preview =
        PreviewReplace(work_, start_table_, ui::QStringToBytes(FindEdit->text()), replacement,
                       Options->Options(), Scope());
    // Any notice stops the run before a change is made, and the dialog stays open with both texts.
    if (!preview.Shown.empty()) {
        for (const Notice& notice : preview.Shown)
            dialogs_.Message(this, QString::fromUtf8(notice.Text));
        return;
    }
    // One true for each hit. With no hits the run still goes on to EndRun, which reports it and
    // closes the dialog; the preview instead stops with a message and stays open.
    ApplyChosen(preview, std::vector<bool>(preview.Hits.size(), true));
}

void TreplasF::PreviewBTNClick() {
    if (FindEdit->text().isEmpty() || !work_.HasFile()) return;
    const std::optional<std::string> replacement = ConfirmedReplacement();
    if (!replacement) return;
    const ReplacePreview preview =
        PreviewReplace(work_, start_table_, ui::QStringToBytes(FindEdit->text()), *replacement,
                       Options->Options(), Scope());
    for (const Notice& notice : preview.Shown)
        dialogs_.Message(this, QString::fromUtf8(notice.Text));
    if (!preview.Shown.empty()) return;
    if (preview.Hits.empty()) {
        dialogs_.Message(this, QString::fromUtf8(kNothingReplacedMessage));
        return;
    }
    // Cancel gives nullopt: nothing is changed and the Replace dialog stays open for another try.
    if (const auto chosen = Preview->Choose(preview)) ApplyChosen(preview, *chosen);
}

void TreplasF::ApplyChosen(const ReplacePreview& preview, const std::vector<bool>& chosen) {
    // Both buttons stay disabled until EndRun enables them again.
    ReplaBTN->setEnabled(false);
    ExitBTN->setEnabled(false);
    const std::vector<TextChange> changes =
        ChangesOf(preview.Hits, chosen, work_.CurrentTextSettings());
    work_.ApplyTextChanges(changes);
    ReplaceRun run;
    run.TablesSearched = preview.TablesSearched;
    // EndRun takes its count and the last changed entry from this list, so it holds one entry for
    // each change, in the order of the changes. entryReplaced is not emitted on this way, only
    // lastEntryReplaced.
    for (const TextChange& change : changes) run.Changed.push_back(change.Entry);
    EndRun(run);
}

}  // namespace korvat
