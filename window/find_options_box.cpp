/*
 * Builds a grid of check boxes and turns their state into a FindOptions value on request. Nothing
 * is stored or signalled when a box is toggled, so a caller sees the choices as they stand when it
 * calls Options.
 */
#include "window/find_options_box.h"

#include <QCheckBox>
#include <QGridLayout>

namespace korvat {

FindOptionsBox::FindOptionsBox(bool inOriginal, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FindOptions"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    ignoreCase_ = AddBox("IgnoreCase", QStringLiteral("Ignore &case"));
    foldLookalikes_ = AddBox("FoldLookalikes", QStringLiteral("Fold &look-alikes (A = \u0410)"));
    wholeWords_ = AddBox("WholeWords", QStringLiteral("&Whole words"));
    regularExpression_ = AddBox("RegularExpression", QStringLiteral("Regular e&xpression"));
    grid->addWidget(ignoreCase_, 0, 0);
    grid->addWidget(foldLookalikes_, 0, 1);
    grid->addWidget(wholeWords_, 1, 0);
    grid->addWidget(regularExpression_, 1, 1);
    // Without the third row both pointers keep their null from the header, and Options reports
    // these two as off.
    if (inOriginal) {
        inOriginal_ = AddBox("InOriginal", QStringLiteral("Search the &original"));
        wrapAround_ = AddBox("WrapAround", QStringLiteral("Wrap a&round"));
        grid->addWidget(inOriginal_, 2, 0);
        grid->addWidget(wrapAround_, 2, 1);
    }
}

// The box belongs to this widget, but the caller still has to place it in the grid.
QCheckBox* FindOptionsBox::AddBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

FindOptions FindOptionsBox::Options() const {
    FindOptions options;
    options.IgnoreCase = ignoreCase_->isChecked();
    options.FoldLookalikes = foldLookalikes_->isChecked();
    options.WholeWords = wholeWords_->isChecked();
    options.RegularExpression = regularExpression_->isChecked();
    // The null test comes first, as the box exists only when the constructor was asked for it.
    options.InOriginal = inOriginal_ != nullptr && inOriginal_->isChecked();
    options.WrapAround = wrapAround_ != nullptr && wrapAround_->isChecked();
    return options;
}

}  // namespace korvat
