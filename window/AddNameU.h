#pragma once
// The add-entry dialog: created once at start-up, hidden, and kept for the whole run.

#include <QDialog>

namespace korvat {

class TAddNameF : public QDialog {
    Q_OBJECT
public:
    explicit TAddNameF(QWidget* parent = nullptr);
};

}  // namespace korvat
