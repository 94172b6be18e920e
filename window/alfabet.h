#pragma once
// The font map dialog: one cell per glyph slot of the game font, naming the
// Windows-1251 character drawn there. Reloads FONTS.fmp each time it is
// shown, can import the slots from a FONTS.dtf font description, and writes
// FONTS.fmp on "Save Changes". Created once, shown modally in GTA SA mode.

#include <QDialog>
#include <array>

#include "window/platform/dialogs.h"
#include "workspace/font_cells.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace korvat {

class TFonts : public QDialog {
    Q_OBJECT
  public:
    TFonts(Workspace& work, ui::Dialogs& dialogs, QWidget* parent);

    static constexpr int kClientWidth = 386;
    static constexpr int kClientHeight = 255;
    static constexpr int kCellsPerRow = 16;

  signals:
    // "Save Changes" stored the map (in GTA SA mode) and is closing the
    // dialog: the entry shown is to be shown again through it.
    void fontMapSaved();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Edit[0] is the control Edit1, Edit[143] is Edit144.
    std::array<QLineEdit*, kFontSlots> Edit{};
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Save Changes"
    QPushButton* BitBtn2 = nullptr;  // "Canceal"
    QPushButton* BitBtn3 = nullptr;  // "Import FONTS.dtf"
    const ui::FileDialogRequest OpenDialog1{QStringLiteral("FONTS.dtf|*.dtf"), QString(), {}};

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    FontCells Cells() const;
    void SetCells(const FontCells& cells);

    void BuildCells();
    void BuildPanel();
    QPushButton* AddButton(const char* name, const QString& caption, int left, int width,
                           const QColor& color, void (TFonts::*handler)());

    Workspace& work_;
    ui::Dialogs& dialogs_;
};

}  // namespace korvat
