/*
 * Builds one check box per entry of CheckKinds() and converts between the boxes and a
 * CheckSettings value. Open loads the settings and returns at once; OK sends the values read by
 * Chosen, while Cancel sends nothing. Boxes and kinds are matched by position alone, so the
 * constructor, Open and Chosen must walk CheckKinds() in the same order.
 */
#include "window/checks_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/platform/paths.h"

namespace korvat {
namespace {

QString Text(std::string_view utf8) {
    // The size is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace

ChecksDialog::ChecksDialog(ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ChecksDialog"));
    setWindowTitle(QStringLiteral("Checks"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QGroupBox(QStringLiteral("Kinds of problem"), this);
    auto* grid = new QGridLayout(kinds);
    int at = 0;
    for (const CheckKindInfo& kind : CheckKinds()) {
        auto* box = new QCheckBox(
            Text(kind.Caption) + QStringLiteral(" (") + Text(kind.Name) + QStringLiteral(")"),
            kinds);
        box->setObjectName(QStringLiteral("Check") + Text(kind.SettingKey));
        // Fills downwards, six boxes to a column: the seventh kind (at = 6) starts column 1 at row
        // 0.
        grid->addWidget(box, at % 6, at / 6);
        boxes_.push_back(box);
        ++at;
    }
    layout->addWidget(kinds);

    layout->addWidget(new QLabel(QStringLiteral("Length rules file (PATTERN<TAB>CHARACTERS"
                                                "[<TAB>LINES] a line):"),
                                 this));
    auto* row = new QHBoxLayout;
    rules_ = new QLineEdit(this);
    rules_->setObjectName(QStringLiteral("RulesEdit"));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(QStringLiteral("RulesBrowse"));
    connect(browse, &QPushButton::clicked, this, &ChecksDialog::Browse);
    row->addWidget(rules_, 1);
    row->addWidget(browse);
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ChecksOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ChecksCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Closing comes first, so a directly connected receiver runs with the dialog already
        // hidden.
        accept();
        emit chosen(Chosen());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Overwrites every box and the path, so edits left from a cancelled showing do not come back.
void ChecksDialog::Open(const CheckSettings& settings) {
    std::size_t at = 0;
    for (const CheckKindInfo& kind : CheckKinds())
        boxes_[at++]->setChecked(settings.Enabled.On(kind.Kind));
    rules_->setText(ui::FromPath(settings.RulesFile));
    show();
    // For a dialog that is already open, show() changes nothing; raise() brings it to the front.
    raise();
}

void ChecksDialog::Browse() {
    // The request carries the folder of the path now in the box. A cancelled choice leaves the box
    // as it was.
    const ui::FileDialogRequest request{QStringLiteral("Rules|*.txt;*.tsv|All files|*"), QString(),
                                        ui::ToPath(rules_->text()).parent_path()};
    if (const auto file = dialogs_.OpenFile(this, request)) rules_->setText(ui::FromPath(*file));
}

CheckSettings ChecksDialog::Chosen() const {
    CheckSettings settings;
    std::size_t at = 0;
    for (const CheckKindInfo& kind : CheckKinds())
        settings.Enabled.Set(kind.Kind, boxes_[at++]->isChecked());
    // Blanks around a typed or pasted path are cut off, as they would otherwise become part of the
    // file name.
    settings.RulesFile = ui::ToPath(rules_->text().trimmed());
    return settings;
}

}  // namespace korvat
