/*
 * Drives Tallybook's first start and its set-up window over a temporary game folder, with message
 * boxes scripted. The fixture starts the form with or without Path1.TXT and picks a folder in the
 * set-up window. It then checks the twenty backups taken and the state the main window is left in,
 * while a spy on ProgramEnd counts how often the program ends.
 */
#include "gamefolder/GameFolderPicker.h"
#include "gamefolder/GameFolderSetup.h"
#include "platform/core/Programs.h"
#include "platform/gui/MessageBox.h"
#include "suite/ProgramRun.h"
#include "support/FolderClicks.h"
#include "support/GameFolder.h"
#include "support/Widgets.h"
#include "tallybook/Form1.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using platform::MessageBox;
using testsupport::child;
using testsupport::GameFolder;
using testsupport::readFile;

namespace {

// The exact request text, spacing included, compared whole against the box shown when Path1.TXT is
// absent.
const QString requestText = "Please Specify the location where your Wicketfall is located  For example-> "
                            "c:\\program files\\seamhaven\\wicketfall";

// Tallybook over a temporary game folder, started with or without Path1.TXT.
class TallybookStart : public ::testing::Test
{
protected:
    void start(bool withPathFile)
    {
        // The path file must exist before Form_Load for the form to skip both the request and the
        // set-up window.
        if (withPathFile)
            game.writePathFile();
        form.Form_Load();
    }

    // Picks the game folder in the set-up window and presses "Ok".
    void setUp(const QString& folder)
    {
        gamefolder::GameFolderSetup* setup = form.setupWindow();
        // An ASSERT here returns only from setUp; the test then goes on and fails at its own
        // checks.
        ASSERT_NE(setup, nullptr);
        ASSERT_TRUE(setup->isVisible());
        testsupport::openFolder(setup->picker()->dir1(), folder);
        QTest::mouseClick(child<QPushButton>(setup, "Command1"), Qt::LeftButton);
    }

    void expectBackupsAreTheTeamFiles()
    {
        for (int n = 1; n <= 20; ++n) {
            const char* code = testsupport::backupOrder[n - 1];
            // Backup n must equal the team file named by backupOrder[n - 1]. The code is streamed
            // so that a failure names the team.
            EXPECT_EQ(readFile(game.workingFolder() + QString("/%1.ctm").arg(n)), game.teamFile(code)) << code;
        }
    }

    void expectEditorClearedAndDisabled()
    {
        EXPECT_FALSE(child<QPushButton>(&form, "Command2")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(&form, "Text11")->isEnabled());
        for (int n = 1; n <= 11; ++n)
            EXPECT_TRUE(child<QLineEdit>(&form, QString("Text%1").arg(n))->text().isEmpty()) << n;
        for (int n = 1; n <= 11; ++n)
            EXPECT_EQ(child<QComboBox>(&form, QString("Combo%1").arg(n))->currentIndex(), -1) << n;
        for (int k = 1; k <= 20; ++k)
            EXPECT_FALSE(child<QLabel>(&form, QString("Label%1").arg(k))->isEnabled()) << k;
    }

    void pick(const QString& item) { child<QAction>(&form, item)->trigger(); }
    void clickName(int k) { QTest::mouseClick(child<QLabel>(&form, QString("Label%1").arg(k)), Qt::LeftButton); }

    // Members are built in this order: the game folder before the form that reads it, and the
    // program title and box script before any box can show. They are destroyed in reverse, so the
    // form goes before the script.
    GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Tallybook};
    MessageBox::Script boxes;
    tallybook::Form1 form{game.workingFolder()};
    QSignalSpy ended{&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended};
};

} // namespace

TEST_F(TallybookStart, FirstStartLeadsThroughTheSetUpToTheMainWindow)
{
    start(false);
    // With no Path1.TXT, the form asks for the folder and stays hidden behind the set-up window.
    EXPECT_EQ(boxes.texts(), QStringList{requestText});
    EXPECT_EQ(boxes.shown()[0].title, "Tallybook");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.setupWindow()->windowTitle(), "Form2");
    testsupport::saveScreenshot(form.setupWindow(), "Tallybook-setup");

    boxes.clear();
    setUp(game.root());
    // After Ok, one box echoes the chosen folder with native separators, and Path1.TXT holds that
    // same native path.
    EXPECT_EQ(boxes.texts(), QStringList{QDir::toNativeSeparators(game.root())});
    expectBackupsAreTheTeamFiles();
    EXPECT_EQ(readFile(game.workingFolder() + "/Path1.TXT"), QFile::encodeName(QDir::toNativeSeparators(game.root())));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.setupWindow()->isVisible());
    expectEditorClearedAndDisabled();

    pick("mnugullyworksteam");
    EXPECT_EQ(child<QLabel>(&form, "Label1")->text(), "GWK 1");
}

TEST_F(TallybookStart, OkInAFolderThatIsNotTheGameStopsAtTheFirstTeamFile)
{
    start(false);
    boxes.clear();
    setUp(game.workingFolder());
    // The failure is the second box. AUS.ctm is the first team file backed up, to 1.ctm, and
    // neither 1.ctm nor Path1.TXT is written.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text,
              "The team file " + game.workingFolder() + "/data/db/AUS.ctm cannot be backed up to "
                  + game.workingFolder()
                  + "/1.ctm: No such file or directory\n\nPlease choose the folder where "
                    "Wicketfall is installed.");
    EXPECT_FALSE(QFile::exists(game.workingFolder() + "/Path1.TXT"));
    EXPECT_FALSE(QFile::exists(game.workingFolder() + "/1.ctm"));
    EXPECT_TRUE(form.setupWindow()->isVisible());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TallybookStart, ClosingTheSetUpWhileTheMainWindowIsHiddenEndsTheProgram)
{
    start(false);
    form.setupWindow()->close();
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(TallybookStart, ResetPathMakesTheCurrentTeamFilesTheNewRestorePoint)
{
    start(true);
    pick("mnuAustralia");
    clickName(2);
    child<QLineEdit>(&form, "Text11")->setText("Changed");
    QTest::mouseClick(child<QPushButton>(&form, "Command2"), Qt::LeftButton);
    // The save must succeed silently so that the new name is in AUS.ctm before the reset.
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('|').toStdString();

    child<QAction>(&form, "mnuResetpath")->trigger();
    EXPECT_FALSE(QFile::exists(game.workingFolder() + "/Path1.TXT"));
    EXPECT_FALSE(form.isVisible());
    expectEditorClearedAndDisabled();
    EXPECT_EQ(child<QLabel>(&form, "Label2")->text(), "Changed"); // greyed, kept

    setUp(game.root());
    expectBackupsAreTheTeamFiles();
    // 1.ctm is Australia's backup and 194 is where record 2 begins (130 + 64), so the retaken
    // backup holds the saved name.
    EXPECT_EQ(readFile(game.workingFolder() + "/1.ctm").mid(194, 7), "Changed");
    EXPECT_TRUE(form.isVisible());
    expectEditorClearedAndDisabled();

    // The program goes on without the set-up: closing the main window ends it.
    form.close();
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(TallybookStart, RestoreStartsBackfillBesideTallybookInTheWorkingFolder)
{
    start(true);
    pick("mnuIndia");
    clickName(7);
    // From here on, program starts are scripted, so Restore records Backfill's start instead of
    // running it.
    platform::ProgramStartScript starts;
    child<QAction>(&form, "mnuRestore")->trigger();

    ASSERT_EQ(starts.starts().size(), 1);
    EXPECT_EQ(starts.starts()[0].path, QDir(platform::programFolder()).filePath("Backfill"));
    EXPECT_EQ(starts.starts()[0].workingFolder, game.workingFolder());
    EXPECT_TRUE(boxes.shown().isEmpty());
    expectEditorClearedAndDisabled();
    // The squad's title, shown names and player survive the restore; only the editor is cleared.
    EXPECT_EQ(child<QLabel>(&form, "Label49")->text(), "India");
    EXPECT_EQ(child<QLabel>(&form, "Label7")->text(), "IND 7");
    EXPECT_EQ(form.player, 7);
    EXPECT_TRUE(form.isVisible());

    // Tallybook holds the file no longer: what Backfill writes is what the next pick shows.
    game.writeTeamFile("IND", testsupport::TeamFileBuilder().name(7, "Restored"));
    pick("mnuIndia");
    EXPECT_EQ(child<QLabel>(&form, "Label7")->text(), "Restored");
}

TEST_F(TallybookStart, BackfillThatCannotStartIsReported)
{
    start(true);
    pick("mnuKenya");
    platform::ProgramStartScript starts;
    // The scripted start reports failure. The path in the box uses native separators.
    starts.setSucceeds(false);
    child<QAction>(&form, "mnuRestore")->trigger();
    const QString backfill = QDir::toNativeSeparators(QDir(platform::programFolder()).filePath("Backfill"));
    EXPECT_EQ(boxes.texts(), QStringList{"Backfill cannot be started: " + backfill + " is missing or cannot be run."});
    expectEditorClearedAndDisabled();
    EXPECT_TRUE(form.isVisible());
}
