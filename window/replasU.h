#pragma once
// The replace dialog: created once at start-up, hidden, and kept for the whole run.

#include <QDialog>

namespace korvat {

class TreplasF : public QDialog {
    Q_OBJECT
public:
    explicit TreplasF(QWidget* parent = nullptr);
};

}  // namespace korvat
