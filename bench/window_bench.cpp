// The editor window on the synthetic 8-bit files, driven offscreen: opening
// a file until both lists are filled, choosing the large table, and Replace
// All changing a third of the entries, each beside reading the file's bytes.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <memory>

#include "bench_support.h"
#include "filesystem/file_io.h"
#include "found_controls.h"
#include "tests/support/shared_text_gxt.h"
#include "window/controls.h"
#include "window/mainU.h"
#include "window/platform/dialogs.h"

namespace korvat::bench {
namespace {

// Answers nothing and shows nothing (a question about unsaved changes is
// answered No: nothing is written); remembers the last message.
class SilentDialogs final : public ui::Dialogs {
  public:
    void Message(QWidget*, const QString& text) override { last = text; }
    void Warning(QWidget*, const QString& text) override { last = text; }
    void Error(QWidget*, const QString& text) override { last = text; }
    bool AskYesNo(QWidget*, const QString&) override { return false; }
    ui::Answer AskYesNoCancel(QWidget*, const QString&) override { return ui::Answer::No; }
    int Choose(QWidget*, const QString&, const QStringList&, int safe) override { return safe; }
    void Report(QWidget*, const QString& text, const QStringList& lines) override {
        last = text + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
    }
    std::optional<std::filesystem::path> OpenFile(QWidget*, const ui::FileDialogRequest&) override {
        return nextOpen;
    }
    std::optional<std::filesystem::path> SaveFile(QWidget*, const ui::FileDialogRequest&) override {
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
        window_->CreateDialogs();
        if (!window_->Work().Usedecoding()) Trigger("Usedecoding1");
    }
    TmainF& W() { return *window_; }
    SilentDialogs& Dialogs() { return dialogs_; }
    ui::TListBox& List(const char* name) {
        return *testing::FindNamed<ui::TListBox>(*window_, name);
    }
    void Trigger(const char* action) { testing::TriggerNamed(*window_, action); }

    // "Open GXT", the open dialog answering with the file.
    void Open(const std::filesystem::path& path) {
        const auto before = dialogs_.nextOpen;
        dialogs_.nextOpen = path;
        Trigger("OpenGXT1");
        dialogs_.nextOpen = before;
    }
    void ChooseTable(int row) { testing::ClickRow(List("ListBox1"), row); }
    // The replace dialog on screen with the texts typed, as the user has it
    // before pressing Replace All (shown without its modal loop, so that the
    // press alone can be timed); Replace All starts at the first table.
    QDialog& ShowReplaceDialog(const QString& find, const QString& replacement) {
        auto* dialog = testing::FindNamed<QDialog>(*window_, "replasF");
        dialog->show();
        testing::FindNamed<QLineEdit>(*dialog, "FindEdit")->setText(find);
        testing::FindNamed<QLineEdit>(*dialog, "RepEdit")->setText(replacement);
        return *dialog;
    }
    static void PressReplaceAll(QDialog& dialog) {
        testing::FindNamed<QPushButton>(dialog, "ReplaBTN")->click();
    }

  private:
    SilentDialogs dialogs_;
    std::unique_ptr<TmainF> window_;
};

bool BothListsFilled(Editor& editor) {
    return editor.List("ListBox1").Count() > 0 && editor.List("ListBox2").Count() > 0;
}

void OpenBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    Editor editor;
    MeasureAgainstReading(
        state, path, [&] { editor.Trigger("CloseFile1"); }, [&] { editor.Open(path); });
    if (!BothListsFilled(editor)) state.SkipWithError("the lists were not filled");
}

void ChooseBigTableBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    const int big = synth::BigTableIndex(size);
    Editor editor;
    editor.Open(path);
    MeasureAgainstReading(
        state, path, [&] { editor.ChooseTable(0); }, [&] { editor.ChooseTable(big); });
    if (editor.List("ListBox2").Count() != synth::ShapeOf(size).BigTableEntries)
        state.SkipWithError("the large table was not shown");
}

void ReplaceAllBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    Editor editor;
    const QString marker = QString::fromLatin1(
        synth::kReplaceMarker.data(), static_cast<qsizetype>(synth::kReplaceMarker.size()));
    QDialog* dialog = nullptr;
    MeasureAgainstReading(
        state, path,
        [&] {
            editor.Open(path);
            dialog = &editor.ShowReplaceDialog(marker, QStringLiteral("Korvet"));
        },
        [&] { Editor::PressReplaceAll(*dialog); });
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
    MeasureAgainstReading(
        state, path, [&] { editor.Trigger("CloseOriginal1"); },
        [&] { editor.Trigger("OpenOriginal1"); });
    if (editor.List("ListBox2").Mark(0) == 0) state.SkipWithError("the list was not marked");
}

// Choosing the large table with an original open: its rows, then their marks.
void MarkBigTableBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    const int big = synth::BigTableIndex(size);
    Editor marked;
    marked.Open(path);
    marked.Dialogs().nextOpen = path;
    marked.Trigger("OpenOriginal1");
    MeasureAgainstReading(
        state, path, [&] { marked.ChooseTable(0); }, [&] { marked.ChooseTable(big); });
    if (marked.List("ListBox2").Mark(0) == 0) state.SkipWithError("the list was not marked");
}

// A table whose entries all share one long text of tokens, beside an
// original whose entries share another, against the same table with a short
// text of its own in every entry: the marks cost the same either way.
struct SharedTextFiles {
    std::filesystem::path Shared, SharedOriginal, Own, OwnOriginal;
};

SharedTextFiles MakeSharedTextFiles(Size size) {
    const int scale = size == Size::S ? 1 : size == Size::M ? 4 : 16;
    const int entries = 2048 * scale;  // 32,768 on L
    const std::size_t textBytes = std::size_t{4096} * static_cast<std::size_t>(scale);  // 64 KiB
    const auto folder = ScratchFolder(std::string("shared-text-") + synth::SizeName(size));
    const auto write = [&](const char* name, const std::string& bytes) {
        const auto path = folder / name;
        files::SafeWriteFile(path, bytes);
        return path;
    };
    SharedTextFiles made;
    made.Shared =
        write("shared.gxt", testing::SharedTextGxt(entries, testing::TokenText(textBytes, 0)));
    made.SharedOriginal = write("shared-original.gxt",
                                testing::SharedTextGxt(entries, testing::TokenText(textBytes, 1)));
    made.Own = write("own.gxt", testing::OwnTextsGxt(entries, 0));
    made.OwnOriginal = write("own-original.gxt", testing::OwnTextsGxt(entries, 1));
    return made;
}

// The marks of the table and the file's progress, counted afresh, as every
// change of the document asks (the workspace below the window: the window's
// other work on a shown entry, the translation memory's suggestions, is no
// part of the row).
void MarkSharedTextBench(benchmark::State& state, Size size) {
    const SharedTextFiles files = MakeSharedTextFiles(size);
    const auto opened = [](const std::filesystem::path& file,
                           const std::filesystem::path& original) {
        auto work =
            std::make_unique<Workspace>(WorkspaceFolders{ScratchFolder("shared-text-program"), {}});
        work->Open(file);
        work->OpenOriginal(original);
        return work;
    };
    const auto shared = opened(files.Shared, files.SharedOriginal);
    const auto own = opened(files.Own, files.OwnOriginal);
    std::size_t marked = 0;
    const auto markAndCount = [&](Workspace& work) {
        work.DocumentChanged();
        marked = work.MarksOf(0).size();
        benchmark::DoNotOptimize(work.FileProgress());
    };
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(files.Shared)), [] {},
        [&] { markAndCount(*own); }, [&] { markAndCount(*shared); });
    if (marked == 0) state.SkipWithError("nothing was marked");
}

}  // namespace

void RegisterWindowBenchmarks() {
    RegisterOperation({"WindowOpen", "OpenGxtFile until both lists are filled (window)",
                       kReadingTheFile, kCommandTarget, OpenBench});
    RegisterOperation({"WindowChooseTable", "choosing the large table (window)", kReadingTheFile,
                       kCommandTarget, ChooseBigTableBench});
    RegisterOperation({"WindowOpenOriginal",
                       "Open Original beside a translation of the same size (window)",
                       kReadingTheFile, kCommandTarget, OpenOriginalBench});
    RegisterOperation({"WindowMarkTable", "choosing the large table, its list marked (window)",
                       kReadingTheFile, kCommandTarget, MarkBigTableBench});
    RegisterOperation(
        {"MarkSharedText", "marks and progress of 32,768 entries sharing one 64 KiB text of tokens",
         "the same with a short text of its own in every entry", 2, MarkSharedTextBench});
    RegisterOperation({"WindowReplaceAll", "Replace All changing a third of the entries (window)",
                       kReadingTheFile, kCommandTarget, ReplaceAllBench});
}

}  // namespace korvat::bench
