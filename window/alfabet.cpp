/*
 * Lays out one single-character edit box per glyph slot and moves their contents to and from the
 * workspace as a FontCells value. Each show event ends in FormActivate, which reloads the stored
 * map and overwrites what the boxes held. Importing a description also only refills the boxes; the
 * map is written by BitBtn1Click alone. The button handlers run inside RunGuarded, so a failed
 * allocation ends the command and not the editor.
 */
#include "window/alfabet.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "window/command_guard.h"
#include "window/notice_boxes.h"
#include "window/platform/cp1251_text.h"

namespace korvat {
namespace {

// The step from one cell to the next, across and down. Sixteen columns take 384 of the 386 client
// width, and 144 slots make nine rows, 216 high, which is what the 39-high panel leaves of 255.
constexpr int kCellSize = 24;
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 21;
constexpr int kPanelHeight = 39;

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);

// An unset slot becomes an empty box; CellOfText turns an empty box back into an unset slot.
QString CellText(const FontCell& cell) {
    return cell ? ui::BytesToQString(std::string(1, static_cast<char>(*cell))) : QString();
}

FontCell CellOfText(const QString& text) {
    const std::string bytes = ui::QStringToBytes(text);
    if (bytes.empty()) return std::nullopt;
    // The cast keeps bytes above 0x7F positive where char is signed: 0xC0 must give 192, not -64.
    return static_cast<unsigned char>(bytes[0]);
}

}  // namespace

TFonts::TFonts(Workspace& work, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), work_(work), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Fonts"));
    setWindowTitle(QStringLiteral("Fonts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(kClientWidth, kClientHeight);
    BuildCells();
    BuildPanel();
}

void TFonts::BuildCells() {
    for (int i = 0; i < kFontSlots; ++i) {
        QLineEdit* cell = new QLineEdit(this);
        cell->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        // Remainder gives the column and quotient the row: i = 17 is Edit18, at column 1, row 1,
        // so at (24, 24).
        cell->setGeometry(kCellSize * (i % kCellsPerRow), kCellSize * (i / kCellsPerRow),
                          kCellWidth, kCellHeight);
        cell->setMaxLength(1);
        Edit[i] = cell;
        if (i > 0) setTabOrder(Edit[i - 1], cell);
    }
}

void TFonts::BuildPanel() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setGeometry(0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);
    BitBtn1 = AddButton("BitBtn1", QStringLiteral("Save Changes"), 8, 113, QColor(Qt::black),
                        &TFonts::BitBtn1Click);
    BitBtn3 = AddButton("BitBtn3", QStringLiteral("Import FONTS.dtf"), 144, 113, kNavy,
                        &TFonts::BitBtn3Click);
    BitBtn2 = AddButton("BitBtn2", QStringLiteral("Canceal"), 288, 75, kRed, &TFonts::BitBtn2Click);
    // Continues the chain from the last cell through the buttons in their left-to-right order, 8,
    // 144, 288.
    setTabOrder(Edit[kFontSlots - 1], BitBtn1);
    setTabOrder(BitBtn1, BitBtn3);
    setTabOrder(BitBtn3, BitBtn2);
}

QPushButton* TFonts::AddButton(const char* name, const QString& caption, int left, int width,
                               const QColor& color, void (TFonts::*handler)()) {
    QPushButton* button = new QPushButton(caption, Panel1);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 6, width, 25);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a cell would
    // then press one.
    button->setAutoDefault(false);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
    // The handler pointer is captured by value because the connection outlives this call.
    connect(button, &QPushButton::clicked, this,
            [this, handler] { ui::RunGuarded(this, dialogs_, [&] { (this->*handler)(); }); });
    return button;
}

void TFonts::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

FontCells TFonts::Cells() const {
    FontCells cells;
    for (int i = 0; i < kFontSlots; ++i) cells[i] = CellOfText(Edit[i]->text());
    return cells;
}

void TFonts::SetCells(const FontCells& cells) {
    for (int i = 0; i < kFontSlots; ++i) Edit[i]->setText(CellText(cells[i]));
}

void TFonts::FormActivate() {
    // The reload must come before FontMapCells reads the workspace, or the boxes would show the
    // previous map.
    ui::ShowNotices(dialogs_, this, work_.ReloadFontMap());
    SetCells(FontMapCells(work_));
    Edit[0]->selectAll();
    Edit[0]->setFocus();
}

void TFonts::BitBtn1Click() {
    if (work_.GTASA()) {
        Notices shown;
        const bool saved = SaveFontCells(work_, Cells(), shown);
        ui::ShowNotices(dialogs_, this, shown);
        // A failed save leaves the dialog open with the typed cells still in place, after its
        // notices were shown. Outside GTA SA mode the whole block is skipped, and the signal and
        // accept follow without a write.
        if (!saved) return;
    }
    emit fontMapSaved();
    accept();
}

void TFonts::BitBtn2Click() { reject(); }

void TFonts::BitBtn3Click() {
    const auto path = dialogs_.OpenFile(this, OpenDialog1);
    if (!path) return;
    // A folder or a file without read access cannot be opened, like a
    // missing one; only a file that opens and then fails is unreadable.
    const FontDescription read = ReadFontDescription(*path);
    // Both failures return before SetCells, so the cells keep what they held.
    switch (read.Status) {
        case DescriptionStatus::CannotOpen:
            dialogs_.Error(this, QStringLiteral("Файл FONTS.dtf не найден."));
            return;
        case DescriptionStatus::CannotRead:
            dialogs_.Message(this, QStringLiteral("Не удалось прочитать строку из файла"));
            return;
        case DescriptionStatus::Read:
            break;
    }
    // A description without a "SYMB=" line names no slot: the cells stay.
    if (read.Cells) SetCells(*read.Cells);
}

}  // namespace korvat
