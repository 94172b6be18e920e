#pragma once
// The find options of the Find String and Replace dialogs: each a check box,
// all off at first, so that a search compares byte for byte and letter case
// counts, as it always has.

#include <QWidget>

#include "workspace/find_commands.h"

class QCheckBox;

namespace korvat {

class FindOptionsBox : public QWidget {
    Q_OBJECT
  public:
    // `inOriginal`: whether to offer the search in the original's texts
    // (Replace changes the translation only).
    FindOptionsBox(bool inOriginal, QWidget* parent);

    FindOptions Options() const;

  private:
    QCheckBox* AddBox(const char* name, const QString& caption);

    QCheckBox* ignoreCase_;
    QCheckBox* foldLookalikes_;
    QCheckBox* wholeWords_;
    QCheckBox* regularExpression_;
    QCheckBox* inOriginal_ = nullptr;
    QCheckBox* wrapAround_ = nullptr;
};

}  // namespace korvat
