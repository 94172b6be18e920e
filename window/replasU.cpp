#include "window/replasU.h"

namespace korvat {

TreplasF::TreplasF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("replasF"));
    setWindowTitle(QStringLiteral("Replace"));
}

}  // namespace korvat
