#pragma once
// The font map dialog: one cell per glyph slot of the game font, naming the
// Windows-1251 character drawn there. Reloads FONTS.fmp each time it is
// shown, can import the slots from a FONTS.dtf font description, and writes
// FONTS.fmp on "Save Changes". Created once, shown modally in GTA SA mode.

#include <QDialog>
#include <array>

#include "transcoding/font_map.h"
#include "transcoding/font_map_cells.h"
#include "window/platform/dialogs.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace korvat {

class TmainF;

class TFonts : public QDialog {
    Q_OBJECT
  public:
    explicit TFonts(TmainF* mainF);

    static constexpr int kClientWidth = 386;
    static constexpr int kClientHeight = 255;
    static constexpr int kCellsPerRow = 16;

    // Edit[0] is the control Edit1, Edit[143] is Edit144.
    std::array<QLineEdit*, kFontSlots> Edit{};
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Save Changes"
    QPushButton* BitBtn2 = nullptr;  // "Canceal"
    QPushButton* BitBtn3 = nullptr;  // "Import FONTS.dtf"
    const ui::FileDialogSpec OpenDialog1{QStringLiteral("FONTS.dtf|*.dtf"), QString(), {}};

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    FontCells Cells() const;
    void SetCells(const FontCells& cells);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCells();
    void BuildPanel();
    QPushButton* AddButton(const char* name, const QString& caption, int left, int width,
                           const QColor& color, void (TFonts::*handler)());
    void ReloadFontMap();

    TmainF* mainF_;
};

}  // namespace korvat
