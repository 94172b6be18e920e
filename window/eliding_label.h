#pragma once
// A status bar part: a sunken panel whose text, when it is wider than the
// panel, is drawn cut short with an ellipsis at its end; text() keeps the
// whole text, and the panel's tooltip shows it while it is cut short.

#include <QLabel>

class QPaintEvent;

namespace korvat::ui {

class ElidingLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // Whether the text is wider than the room inside the frame.
    bool IsElided() const;
    // What the panel shows: the text, or its beginning and an ellipsis.
    QString ShownText() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvat::ui
