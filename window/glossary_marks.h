#pragma once
// The glossary's terms in the original's pane: each underlined, its
// renderings (and note) shown as a tooltip over it.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "workspace/workspace.h"

class QPlainTextEdit;
class QWidget;

namespace korvat {

class GlossaryMarks : public QObject {
    Q_OBJECT
  public:
    explicit GlossaryMarks(QPlainTextEdit& pane);

    // Underlines the terms of the pane's text (screen bytes, as shown);
    // nothing with an empty glossary. The pane's other marks stay.
    void Mark(const std::string& shown, const Glossary& glossary);
    // The tooltip at a cursor position of the pane; empty over no term.
    QString TipAt(int position) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Marked {
        int Start = 0;  // cursor positions in the pane
        int End = 0;
        QString Tip;
    };
    QPlainTextEdit& pane_;
    // Kept apart from the pane: the filter still sees events while the pane
    // is being destroyed, when it may no longer be asked for its viewport.
    QWidget* viewport_;
    std::vector<Marked> marked_;
};

}  // namespace korvat
