// The editor window on the synthetic 8-bit files, driven offscreen: opening
// a file until both lists are filled, choosing the large table, and Replace
// All changing a third of the entries, each beside ReadGxt of the same file.

#include <QLineEdit>
#include <QString>
#include <memory>

#include "bench_support.h"
#include "document/SA_GXT.h"
#include "window/mainU.h"
#include "window/platform/dialogs.h"
#include "window/program_windows.h"
#include "window/replasU.h"

namespace korvat::bench {
namespace {

// Answers nothing and shows nothing; remembers the last message.
class SilentDialogs final : public ui::Dialogs {
  public:
    void Message(QWidget*, const QString& text) override { last = text; }
    void Warning(QWidget*, const QString& text) override { last = text; }
    void Error(QWidget*, const QString& text) override { last = text; }
    bool AskYesNo(QWidget*, const QString&) override { return false; }
    ui::Answer AskYesNoCancel(QWidget*, const QString&) override { return ui::Answer::Cancel; }
    std::optional<std::filesystem::path> OpenFile(QWidget*, const ui::FileDialogSpec&) override {
        return nextOpen;
    }
    std::optional<std::filesystem::path> SaveFile(QWidget*, const ui::FileDialogSpec&) override {
        return std::nullopt;
    }
    QString last;
    std::optional<std::filesystem::path> nextOpen;  // what every open dialog answers
};

// The main window with its dialogs, in GTA SA mode with decoding on.
class Editor {
  public:
    Editor() {
        WindowEnvironment environment;
        environment.ProgramDir = ScratchFolder("window-program");
        environment.WorkingDir = environment.ProgramDir;
        environment.Dialogs = &dialogs_;
        window_ = std::make_unique<TmainF>(environment);
        CreateProgramDialogs(*window_);
        if (!window_->Work().Usedecoding()) window_->Usedecoding1Click();
    }
    TmainF& W() { return *window_; }
    SilentDialogs& Dialogs() { return dialogs_; }

    void Open(const std::filesystem::path& path) {
        window_->OpenGxtFile(QString::fromStdString(path.string()));
    }
    void ChooseTable(int row) {
        window_->ListBox1->SetItemIndex(row);
        window_->ListBox1Click();
    }

  private:
    SilentDialogs dialogs_;
    std::unique_ptr<TmainF> window_;
};

bool BothListsFilled(TmainF& w) { return w.ListBox1->Count() > 0 && w.ListBox2->Count() > 0; }

void OpenBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    Editor editor;
    GxtDocument baseline;
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(path)),
        [&] { editor.W().CloseFile1Click(); }, [&] { ReadGxt(baseline, path); },
        [&] { editor.Open(path); });
    if (!BothListsFilled(editor.W())) state.SkipWithError("the lists were not filled");
}

void ChooseBigTableBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    const int big = synth::BigTableIndex(size);
    Editor editor;
    editor.Open(path);
    GxtDocument baseline;
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(path)),
        [&] { editor.ChooseTable(0); }, [&] { ReadGxt(baseline, path); },
        [&] { editor.ChooseTable(big); });
    if (editor.W().ListBox2->Count() != synth::ShapeOf(size).BigTableEntries)
        state.SkipWithError("the large table was not shown");
}

void ReplaceAllBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    Editor editor;
    TreplasF& replace = *editor.W().replasF;
    GxtDocument baseline;
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(path)),
        [&] {
            editor.Open(path);
            replace.FindEdit->setText(
                QString::fromLatin1(synth::kReplaceMarker.data(),
                                    static_cast<qsizetype>(synth::kReplaceMarker.size())));
            replace.RepEdit->setText(QStringLiteral("Korvet"));
        },
        [&] { ReadGxt(baseline, path); }, [&] { replace.ReplaBTNClick(); });
    // The dialog resets its count when it closes; the report holds it.
    const QString expected = QString::number(synth::ShapeOf(size).Entries / 3);
    if (!editor.Dialogs().last.contains(expected))
        state.SkipWithError("unexpected number of changes");
}

// "Open Original..." of a file as large as the open translation (the same
// file: every entry pairs, every text compares whole), pane, marks and
// progress included.
void OpenOriginalBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    Editor editor;
    editor.Open(path);
    editor.ChooseTable(synth::BigTableIndex(size));
    editor.Dialogs().nextOpen = path;
    GxtDocument baseline;
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(path)),
        [&] { editor.W().CloseOriginal1Click(); }, [&] { ReadGxt(baseline, path); },
        [&] { editor.W().OpenOriginal1Click(); });
    if (editor.W().ListBox2->Mark(0) == 0) state.SkipWithError("the list was not marked");
}

// The marks of the large table's list beside filling its rows.
void MarkBigTableBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    Editor editor;
    editor.Open(path);
    editor.Dialogs().nextOpen = path;
    editor.W().OpenOriginal1Click();
    editor.ChooseTable(synth::BigTableIndex(size));
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(path)), [] {},
        [&] { editor.W().FillEntryRows(); }, [&] { editor.W().ShowMarks(); });
    if (editor.W().ListBox2->Mark(0) == 0) state.SkipWithError("the list was not marked");
}

}  // namespace

void RegisterWindowBenchmarks() {
    RegisterOperation({"WindowOpen", "OpenGxtFile until both lists are filled (window)", "ReadGxt",
                       2, OpenBench});
    RegisterOperation({"WindowChooseTable", "choosing the large table (window)", "ReadGxt", 1,
                       ChooseBigTableBench});
    RegisterOperation({"WindowOpenOriginal",
                       "Open Original beside a translation of the same size (window)", "ReadGxt", 1,
                       OpenOriginalBench});
    RegisterOperation({"WindowMarkTable", "marking the large table's list (window)",
                       "filling the list's rows", 1, MarkBigTableBench});
    RegisterOperation({"WindowReplaceAll", "Replace All changing a third of the entries (window)",
                       "ReadGxt", 2, ReplaceAllBench});
}

}  // namespace korvat::bench
