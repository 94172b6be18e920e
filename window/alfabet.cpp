#include "window/alfabet.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "interchange/import_file.h"
#include "transcoding/dtf_reader.h"
#include "window/command_guard.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"

namespace korvat {
namespace {

constexpr int kCellSize = 24;
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 21;
constexpr int kPanelHeight = 39;

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);

QString CellText(const FontCell& cell) {
    return cell ? ui::BytesToQString(std::string(1, static_cast<char>(*cell))) : QString();
}

FontCell CellOfText(const QString& text) {
    const std::string bytes = ui::QStringToBytes(text);
    if (bytes.empty()) return std::nullopt;
    return static_cast<unsigned char>(bytes[0]);
}

}  // namespace

TFonts::TFonts(TmainF* mainF) : QDialog(mainF), mainF_(mainF) {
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
    setTabOrder(Edit[kFontSlots - 1], BitBtn1);
    setTabOrder(BitBtn1, BitBtn3);
    setTabOrder(BitBtn3, BitBtn2);
}

QPushButton* TFonts::AddButton(const char* name, const QString& caption, int left, int width,
                               const QColor& color, void (TFonts::*handler)()) {
    QPushButton* button = new QPushButton(caption, Panel1);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 6, width, 25);
    button->setAutoDefault(false);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
    connect(button, &QPushButton::clicked, this, [this, handler] {
        ui::RunGuarded(this, mainF_->Dialogs(), [&] { (this->*handler)(); });
    });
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

void TFonts::ReloadFontMap() { mainF_->Show(mainF_->Work().ReloadFontMap(), this); }

void TFonts::FormActivate() {
    ReloadFontMap();
    SetCells(CellsFromSlots(mainF_->Work().FontMap().Slots()));
    Edit[0]->selectAll();
    Edit[0]->setFocus();
}

void TFonts::BitBtn1Click() {
    if (mainF_->Work().GTASA()) {
        Notices shown;
        const bool saved = mainF_->Work().SaveFontMap(SlotsFromCells(Cells()), shown);
        mainF_->Show(shown, this);
        if (!saved) return;
    }
    mainF_->ShowSelectedEntryAgain();
    accept();
}

void TFonts::BitBtn2Click() { reject(); }

void TFonts::BitBtn3Click() {
    const auto path = mainF_->Dialogs().OpenFile(this, OpenDialog1);
    if (!path) return;
    // A folder or a file without read access cannot be opened, like a
    // missing one; only a file that opens and then fails is unreadable.
    const ImportFileBytes read = ReadImportFile(*path);
    if (read.Status == ImportStatus::CannotOpen) {
        mainF_->Dialogs().Error(this, QStringLiteral("Файл FONTS.dtf не найден."));
        return;
    }
    if (read.Status != ImportStatus::Applied) {
        mainF_->Dialogs().Message(this, QStringLiteral("Не удалось прочитать строку из файла"));
        return;
    }
    // A description without a "SYMB=" line names no slot: the cells stay.
    if (const auto symbols = ReadDtfSymbols(read.Bytes)) SetCells(CellsFromSlots(*symbols));
}

}  // namespace korvat
