#include "window/AddNameU.h"

namespace korvat {

TAddNameF::TAddNameF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddNameF"));
    setWindowTitle(QStringLiteral("Add Name"));
}

}  // namespace korvat
