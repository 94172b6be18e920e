// File > Earlier Versions: what the first save of a session keeps, listed and
// opened again from the window.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "window/platform/paths.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

class EarlierVersionsWindow : public WindowTest {
  protected:
    // Chooses File > Earlier Versions and runs `inside` on the list while it
    // is shown; a list left open is cancelled. False when none was shown.
    bool WithVersionList(const std::function<void(QDialog&)>& inside) {
        bool shown = false;
        // Stopped on the way out, so that it never fires in a later test step.
        QTimer inLoop;
        inLoop.setSingleShot(true);
        inLoop.setInterval(0);
        QObject::connect(&inLoop, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog->objectName() != "EarlierVersionsDialog") return;
            shown = true;
            inside(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        inLoop.start();
        Trigger("EarlierVersions1");
        inLoop.stop();
        return shown;
    }
    static QStringList Rows(QDialog& dialog) {
        auto* list = FindNamed<QTreeWidget>(dialog, "VersionList");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1);
        return rows;
    }
};

TEST_F(EarlierVersionsWindow, TheFileAsOpenedIsListedAndOpensToBeSavedElsewhere) {
    const auto file = MakeSample();
    const std::string opened = ReadFileBytes(file);
    Start();
    Open(file);
    Type(QStringLiteral(" one"));
    Trigger("Save1");
    Type(QStringLiteral(" two"));
    Trigger("Save1");
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Warning).isEmpty());

    QStringList rows;
    ASSERT_TRUE(WithVersionList([&](QDialog& dialog) {
        rows = Rows(dialog);
        FindNamed<QPushButton>(dialog, "OpenVersion")->click();
    }));
    ASSERT_EQ(rows.size(), 1) << "one version for the session";
    EXPECT_TRUE(rows[0].endsWith(" | " + QString::number(opened.size()) + " bytes"))
        << rows[0].toStdString();
    const std::filesystem::path version = ui::ToPath(W().CurrentFile());
    EXPECT_EQ(version.parent_path().parent_path(), UserDataDir() / "versions");
    EXPECT_EQ(ReadFileBytes(version), opened);
    EXPECT_EQ(TextBoxBytes(), "first");

    // Save writes a version elsewhere: the versions themselves never change.
    const auto restored = Data("restored.gxt");
    Type(QStringLiteral("!"));
    dialogs_.AnswerSaveFile(restored);
    Trigger("Save1");
    EXPECT_EQ(ReadFileBytes(version), opened);
    EXPECT_EQ(W().CurrentFile(), PathText(restored));
    EXPECT_EQ(StoredText(restored, 0, 0), "first!");
}

TEST_F(EarlierVersionsWindow, ChangesNotSavedAreAskedAboutFirstAsOpenGxtAsks) {
    const auto file = MakeSample();
    Start();
    Open(file);
    Trigger("Save1");  // a version kept
    dialogs_.AnswerQuestion(true);
    Trigger("Delete1");  // the document now differs from the file
    dialogs_.AnswerYesNoCancel(ui::Answer::Cancel);
    EXPECT_FALSE(WithVersionList([](QDialog&) {})) << "Cancel stays, before the list";
    EXPECT_EQ(dialogs_.Texts(DialogKind::Question).back(), "Save the changes to sample.gxt?");
    dialogs_.AnswerYesNoCancel(ui::Answer::No);
    ASSERT_TRUE(WithVersionList(
        [](QDialog& dialog) { FindNamed<QPushButton>(dialog, "OpenVersion")->click(); }));
    EXPECT_EQ(ReadFileBytes(ui::ToPath(W().CurrentFile())), ReadFileBytes(file))
        << "the file as opened, the entry there";
    EXPECT_EQ(ListBox2()->Count(), 3);
}

TEST_F(EarlierVersionsWindow, WithoutVersionsAMessageSaysSoAndCancelOpensNothing) {
    const auto file = MakeSample();
    Start();
    Open(file);
    EXPECT_FALSE(WithVersionList([](QDialog&) {}));
    EXPECT_EQ(dialogs_.Texts(DialogKind::Message),
              QStringList{"No earlier versions of sample.gxt are kept."});
    Trigger("Save1");
    Trigger("CloseFile1");
    // No file open: the versions of the file opened last.
    ASSERT_TRUE(WithVersionList([](QDialog& dialog) { EXPECT_EQ(Rows(dialog).size(), 1); }));
    EXPECT_TRUE(W().CurrentFile().isEmpty());
}

TEST_F(EarlierVersionsWindow, AVersionThatCannotBeKeptIsAWarningAndTheSaveGoesOn) {
    ASSERT_TRUE(WriteFileBytes(UserDataDir(), "a file where the data folder should be"));
    const auto file = MakeSample();
    Start();
    Open(file);
    Type(QStringLiteral("!"));
    Trigger("Save1");
    const QStringList warnings = dialogs_.Texts(DialogKind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("The earlier version of " + PathText(file)))
        << warnings[0].toStdString();
    EXPECT_EQ(StoredText(file, 0, 0), "first!");
    EXPECT_EQ(Label1()->text(), "") << "the save went on";
}

}  // namespace
}  // namespace korvat::testing
