/*
 * Tests Backfill's window, which restores one squad's team file from its numbered backup n.ctm in
 * the working folder into the game folder that Path1.TXT names. The Backfill fixture builds a
 * temporary game, writes 20 backups that differ from the team files, opens Form1, records message
 * boxes and counts program ends. Tests pick a list item, click Restore and compare every team file
 * and backup before and after. They cover the picked squad's backup number, exact typed text, a No
 * answer, each failure message, a full disk, backups that are too short, the first-start set-up
 * and the keys that press each button.
 */
#include "backfill/Form1.h"
#include "gamefolder/GameFolderPicker.h"
#include "gamefolder/GameFolderSetup.h"
#include "platform/core/ApplicationTitle.h"
#include "platform/core/FileNames.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SimpleComboBox.h"
#include "suite/ProgramRun.h"
#include "support/Files.h"
#include "support/FolderClicks.h"
#include "support/GameFolder.h"
#include "support/Keys.h"
#include "support/Permissions.h"
#include "support/Widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

using platform::MessageBox;
using testsupport::GameFolder;
using testsupport::readFile;

namespace {

// The confirmation question, spelled exactly as the window shows it.
const char* const questionText = "Are you sure You Want to Restore this Team";

// Backfill's window over a temporary game folder whose working folder holds Path1.TXT and a backup
// set that differs from the team files, so that a restored file can be told from the rest.
struct Backfill
{
    // dataDb lets a case give the team folder different letter case, such as "Data/DB", to check
    // that the restore finds the folder that is there.
    explicit Backfill(const QString& dataDb = QStringLiteral("data/db"))
        : game(dataDb)
    {
        // Without an argument the path file names the game root; tests that call writePathFile
        // with a folder point the game somewhere else.
        game.writePathFile();
        for (int n = 1; n <= 20; ++n)
            testsupport::writeFile(backupPath(n), backupBytes(testsupport::backupOrder[n - 1]));
        form = std::make_unique<backfill::Form1>(game.workingFolder());
        // Each time the program would end, the spy records a signal, so a test can count ends
        // while its own process keeps running.
        ended = std::make_unique<QSignalSpy>(&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended);
        form->show();
    }

    static QByteArray backupBytes(const char* code)
    {
        // The squad's marked team file with a name set to "Backup of <code>", so its bytes differ
        // from the team file's.
        return GameFolder::markedTeam(code).name(1, QByteArray("Backup of ") + code).bytes();
    }
    QString backupPath(int n) const { return game.workingFolder() + "/" + QString::number(n) + ".ctm"; }

    // Every team file keyed by its code, so one comparison shows that only the intended file
    // changed.
    QMap<QString, QByteArray> teamFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const char* code : testsupport::backupOrder)
            files.insert(code, game.teamFile(code));
        return files;
    }
    QMap<int, QByteArray> backups() const
    {
        QMap<int, QByteArray> files;
        for (int n = 1; n <= 20; ++n)
            files.insert(n, readFile(backupPath(n)));
        return files;
    }

    platform::SimpleComboBox* combo1() const { return form->findChild<platform::SimpleComboBox*>("Combo1"); }
    // Clicks the centre of the list row as a user would, rather than setting the index directly;
    // rows run from 0 to 19 in backup order.
    void pick(int position)
    {
        QListWidget* list = combo1()->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(position)).center());
    }
    void type(const QString& text) { QTest::keyClicks(combo1()->lineEdit(), text); }
    // The answer is queued before the click, because the question box is answered from the script
    // while the click is being handled.
    void restore(MessageBox::Answer answer = MessageBox::Answer::Yes)
    {
        boxes.answer(answer);
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }

    GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Backfill};
    MessageBox::Script boxes;
    // form and ended are declared after game and boxes, so they are destroyed first: the window
    // closes while its folder and message script still exist.
    std::unique_ptr<backfill::Form1> form;
    std::unique_ptr<QSignalSpy> ended;
};

void expectQuestion(const MessageBox::Shown& box)
{
    EXPECT_EQ(box.text, questionText);
    // The question carries this title even in Backfill, whose failure boxes carry "Backfill"
    // instead.
    EXPECT_EQ(box.title, "Wicketfall Tallybook");
    EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNo);
}

} // namespace

TEST(Backfill, WindowListsTheSquadsInBackupOrderWithNothingPicked)
{
    Backfill backfill;
    EXPECT_EQ(backfill.form->windowTitle(), "Backfill");
    EXPECT_FALSE(backfill.form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QStringList texts;
    for (int i = 0; i < backfill.combo1()->count(); ++i)
        texts.append(backfill.combo1()->itemText(i));
    // The list is in backup order and uses the restoreText spellings, such as "SriLanka" and "All
    // Time Engand".
    EXPECT_EQ(texts,
              QStringList({"Australia",
                           "Bangladesh",
                           "England",
                           "India",
                           "Kenya",
                           "New Zealand",
                           "Pakistan",
                           "Scotland",
                           "SriLanka",
                           "West Indies",
                           "Zimbabwe",
                           "All Star Squad",
                           "All Time Engand",
                           "All Time Australia",
                           "All Time New Zealand",
                           "All Time South Africa",
                           "All Time Classic Team",
                           "All Time West Indies",
                           "Gullyworks Team",
                           "South Africa"}));
    // An index of -1 means nothing is picked when the window opens.
    EXPECT_EQ(backfill.combo1()->currentIndex(), -1);
    const auto* restore = backfill.form->findChild<QPushButton*>("Command1");
    EXPECT_EQ(restore->text(), "Restore");
    EXPECT_TRUE(restore->font().bold());
    EXPECT_EQ(backfill.form->findChild<QPushButton*>("Command2")->text(), "Exit");
}

TEST(Backfill, RestoresThePickedSquadAndNothingElse)
{
    struct Case
    {
        int position;
        const char* text;
        const char* code;
        int backupNumber;
        const char* dataDb;
    };
    // In each case the list row plus one is the backup number (row 12 is backup 13 and row 19 is
    // backup 20), and "Data/DB" checks a team folder with different letter case.
    const Case cases[] = {
        {12, "All Time Engand", "ATE", 13, "data/db"},
        {19, "South Africa", "SAF", 20, "Data/DB"},
        {0, "Australia", "AUS", 1, "data/db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Backfill backfill(c.dataDb);
        QMap<QString, QByteArray> expected = backfill.teamFiles();
        // Only the picked squad's team file should change, and it should become that squad's
        // backup.
        expected[c.code] = Backfill::backupBytes(c.code);
        const QMap<int, QByteArray> backups = backfill.backups();

        backfill.pick(c.position);
        EXPECT_EQ(backfill.combo1()->currentText(), c.text);
        backfill.restore();

        ASSERT_EQ(backfill.boxes.shown().size(), 2) << backfill.boxes.texts().join('|').toStdString();
        expectQuestion(backfill.boxes.shown()[0]);
        EXPECT_EQ(backfill.boxes.shown()[1].text, "Team Restored");
        EXPECT_EQ(backfill.boxes.shown()[1].title, "Tallybook");
        EXPECT_EQ(backfill.teamFiles(), expected);
        EXPECT_EQ(readFile(backfill.backupPath(c.backupNumber)), expected[c.code]);
        // Restoring copies from a backup and leaves every backup as it was.
        EXPECT_EQ(backfill.backups(), backups);
        const QString db = backfill.game.root() + "/" + c.dataDb;
        EXPECT_EQ(QDir(db).entryList(QDir::Files).size(), 20); // replaced where it was, not made again
    }
}

TEST(Backfill, TypedTextPicksOnlyTheItemItSpellsExactly)
{
    struct Case
    {
        const char* typed;
        const char* restored; // nullptr: nothing picked, so nothing asked or copied
    };
    // Only the exact spelling picks an item: a different letter case or a leading part of the name
    // picks nothing.
    for (const Case c : {Case{"South Africa", "SAF"}, Case{"south africa", nullptr}, Case{"South", nullptr}}) {
        SCOPED_TRACE(c.typed);
        Backfill backfill;
        QMap<QString, QByteArray> expected = backfill.teamFiles();
        if (c.restored)
            expected[c.restored] = Backfill::backupBytes(c.restored);

        backfill.type(c.typed);
        backfill.restore();

        // With nothing picked, Restore neither asks the question nor shows a result.
        EXPECT_EQ(backfill.boxes.texts(), c.restored ? QStringList({questionText, "Team Restored"}) : QStringList());
        EXPECT_EQ(backfill.teamFiles(), expected);
    }
}

TEST(Backfill, NoOrNothingPickedChangesNothing)
{
    {
        Backfill backfill;
        const auto before = backfill.teamFiles();
        backfill.pick(12);
        // A No answer leaves the files as they were, and no second box follows the question.
        backfill.restore(MessageBox::Answer::No);
        ASSERT_EQ(backfill.boxes.shown().size(), 1);
        expectQuestion(backfill.boxes.shown()[0]);
        EXPECT_EQ(backfill.teamFiles(), before);
    }
    {
        Backfill backfill;
        const auto before = backfill.teamFiles();
        // Restore with nothing picked shows no box at all and copies nothing.
        backfill.restore();
        EXPECT_TRUE(backfill.boxes.shown().isEmpty());
        EXPECT_EQ(backfill.teamFiles(), before);
    }
}

TEST(Backfill, EachFailureIsReportedNamingTheFileAtFaultAndLeavesTheTeamFile)
{
    struct Case
    {
        const char* what;
        std::function<void(Backfill&)> prepare;
        // The message; <work> stands for the working folder, <game> for the game folder.
        const char* told;
        bool asUser = false; // the restore runs bound by file permissions, as a user without root
    };
    // Each message names the file at fault, adds the system's error text where there is one, and
    // ends "No team was restored."
    const Case cases[] = {
        {"Path1.TXT missing", [](Backfill& b) { ASSERT_TRUE(QFile::remove(b.game.workingFolder() + "/Path1.TXT")); },
         "The game folder cannot be read from <work>/Path1.TXT: No such file or directory\n\nNo team was restored."},
        {"backup missing", [](Backfill& b) { ASSERT_TRUE(QFile::remove(b.backupPath(13))); },
         "The backup <work>/13.ctm is missing.\n\nNo team was restored."},
        {"a folder in the backup's place",
         [](Backfill& b) {
             ASSERT_TRUE(QFile::remove(b.backupPath(13)));
             ASSERT_TRUE(QDir().mkdir(b.backupPath(13)));
         },
         "The backup <work>/13.ctm is not a file.\n\nNo team was restored."},
        {"a pipe in the backup's place",
         [](Backfill& b) {
             ASSERT_TRUE(QFile::remove(b.backupPath(13)));
             // A named pipe must be reported as not a file; opening one for reading would wait for
             // a writer.
             ASSERT_EQ(::mkfifo(QFile::encodeName(b.backupPath(13)).constData(), 0644), 0);
         },
         "The backup <work>/13.ctm is not a file.\n\nNo team was restored."},
        {"backup unreadable", [](Backfill& b) { ASSERT_TRUE(QFile::setPermissions(b.backupPath(13), {})); },
         "The backup <work>/13.ctm cannot be read: Permission denied\n\nNo team was restored.", true},
        {"game folder without data/db", [](Backfill& b) { b.game.writePathFile(b.game.workingFolder()); },
         "The game folder <work> holds no folder data/db for the team file <work>/data/db/ATE.ctm.\n\nNo team was "
         "restored."},
        {"team file cannot be replaced",
         [](Backfill& b) {
             b.game.removeTeamFile("ATE");
             // A folder in the team file's place makes the replacement fail with the system's
             // error text.
             ASSERT_TRUE(QDir().mkdir(b.game.teamFilePath("ATE")));
         },
         "The team file <game>/data/db/ATE.ctm cannot be replaced: Filename refers to a directory\n\nNo team was "
         "restored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Backfill backfill;
        c.prepare(backfill);
        // An ASSERT inside prepare only leaves the lambda, so the test has to check for a fatal
        // failure and stop here.
        if (testing::Test::HasFatalFailure())
            return;
        const auto before = backfill.teamFiles();
        // A snapshot of the working folder, so any file added, removed or changed there by the
        // failed restore shows up.
        const auto backups = testsupport::treeOf(backfill.game.workingFolder());

        backfill.pick(12);
        {
            // Permissions are enforced only around the restore, so the fixture's setup and cleanup
            // run without them.
            std::optional<testsupport::PermissionsEnforced> asUser;
            if (c.asUser)
                asUser.emplace();
            backfill.restore();
        }

        ASSERT_EQ(backfill.boxes.shown().size(), 2);
        expectQuestion(backfill.boxes.shown()[0]);
        const MessageBox::Shown& failure = backfill.boxes.shown()[1];
        EXPECT_EQ(
            failure.text,
            QString(c.told).replace("<work>", backfill.game.workingFolder()).replace("<game>", backfill.game.root()));
        EXPECT_EQ(failure.title, "Backfill");
        EXPECT_EQ(backfill.teamFiles(), before);
        EXPECT_EQ(testsupport::treeOf(backfill.game.workingFolder()), backups);
        EXPECT_TRUE(backfill.form->isVisible());
        // A failure leaves the window open and the program running.
        EXPECT_EQ(backfill.ended->count(), 0);
    }
}

TEST(Backfill, AFullDiskLeavesTheTeamFileAsItWasAndSaysSo)
{
    Backfill backfill;
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    // An 80k tmpfs mount stands in for a small disk; where it cannot be mounted, the test is
    // skipped or failed through skipOrFail.
    const testsupport::TmpfsMount mount(disk, "80k");
    if (!mount.mounted())
        return testsupport::skipOrFail(mount.reason());
    // The game's team folder lies on the disk that is full.
    const QString target = disk + "/data/db/ATE.ctm";
    const QByteArray teamFile = backfill.game.teamFile("ATE");
    testsupport::writeFile(target, teamFile);
    backfill.game.writePathFile(disk);
    // The disk is filled only after the team file is written, so the team file exists but no
    // replacement can be written.
    mount.fill();

    backfill.pick(12);
    backfill.restore();

    ASSERT_EQ(backfill.boxes.shown().size(), 2) << backfill.boxes.texts().join('|').toStdString();
    expectQuestion(backfill.boxes.shown()[0]);
    EXPECT_EQ(backfill.boxes.shown()[1].text,
              "The team file " + platform::shownPath(target)
                  + " cannot be replaced: No space left on device\n\nNo team was "
                    "restored.");
    EXPECT_EQ(readFile(target), teamFile);
    // Only ATE.ctm is left in the team folder, so a failed write leaves no partial file beside it.
    EXPECT_EQ(QDir(disk + "/data/db").entryList(QDir::Files), QStringList{"ATE.ctm"});
    EXPECT_TRUE(backfill.form->isVisible());
    EXPECT_EQ(backfill.ended->count(), 0);
}

TEST(Backfill, FirstStartRunsTheSetUpThenShowsTheWindow)
{
    Backfill backfill;
    ASSERT_TRUE(QFile::remove(backfill.game.workingFolder() + "/Path1.TXT"));
    for (int n = 1; n <= 20; ++n)
        ASSERT_TRUE(QFile::remove(backfill.backupPath(n)));
    // Removing Path1.TXT and every backup and then running Form_Load on a hidden window reproduces
    // a first start.
    backfill.form->hide();

    backfill.form->Form_Load();

    ASSERT_EQ(backfill.boxes.shown().size(), 1);
    EXPECT_EQ(backfill.boxes.shown()[0].text,
              "Please Specify the location where your Wicketfall is located  For "
              "example-> c:\\program files\\seamhaven\\wicketfall");
    EXPECT_EQ(backfill.boxes.shown()[0].title, "Wicketfall Tallybook");
    // The main window stays hidden while the set-up window is open.
    EXPECT_FALSE(backfill.form->isVisible());
    gamefolder::GameFolderSetup* setup = backfill.form->setupWindow();
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->windowTitle(), "Tallybook");

    testsupport::openFolder(setup->picker()->dir1(), backfill.game.root());
    // Picking the game root and confirming completes the set-up.
    QTest::mouseClick(setup->findChild<QPushButton*>("Command1"), Qt::LeftButton);

    EXPECT_TRUE(backfill.form->isVisible());
    EXPECT_FALSE(setup->isVisible());
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(readFile(backfill.backupPath(n)), backfill.game.teamFile(testsupport::backupOrder[n - 1])) << n;
    EXPECT_EQ(readFile(backfill.game.workingFolder() + "/Path1.TXT"),
              QFile::encodeName(QDir::toNativeSeparators(backfill.game.root())));
    EXPECT_EQ(backfill.ended->count(), 0);
}

TEST(Backfill, StartWithPathFileInAnyCaseShowsTheWindowAtOnce)
{
    Backfill backfill;
    ASSERT_TRUE(
        QFile::rename(backfill.game.workingFolder() + "/Path1.TXT", backfill.game.workingFolder() + "/path1.txt"));
    backfill.form->hide();
    backfill.form->Form_Load();
    EXPECT_TRUE(backfill.boxes.shown().isEmpty());
    EXPECT_TRUE(backfill.form->isVisible());
    EXPECT_EQ(backfill.form->setupWindow(), nullptr);
}

TEST(Backfill, ExitTheCloseBoxOrAClosedSetUpEndTheProgram)
{
    {
        Backfill backfill;
        QTest::mouseClick(backfill.form->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        EXPECT_EQ(backfill.ended->count(), 1);
    }
    {
        Backfill backfill;
        backfill.form->close();
        EXPECT_EQ(backfill.ended->count(), 1);
    }
    {
        Backfill backfill;
        ASSERT_TRUE(QFile::remove(backfill.game.workingFolder() + "/Path1.TXT"));
        backfill.form->hide();
        backfill.form->Form_Load();
        ASSERT_TRUE(backfill.form->setupWindow());
        // Closing the set-up window without confirming ends the program.
        backfill.form->setupWindow()->close();
        EXPECT_EQ(backfill.ended->count(), 1);
    }
}

TEST(Backfill, ABackupShorterThanATeamFileIsRefusedAndOneOfTheLengthOfATeamFileIsRestored)
{
    struct Case
    {
        const char* what;
        qint64 length;
        const char* holds; // how the refusal counts the backup's bytes; nullptr: restored
    };
    // A team file holds 1410 bytes, so anything shorter is refused and exactly 1410 is restored;
    // the message says "byte" for a count of 1.
    const Case cases[] = {
        {"cut to 100 bytes", 100, "holds 100 bytes"},
        {"empty", 0, "holds 0 bytes"},
        {"one byte", 1, "holds 1 byte"},
        {"one byte short of a team file", 1409, "holds 1409 bytes"},
        {"exactly a team file's length", 1410, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Backfill backfill;
        // New Zealand's backup, as a damaged disk or an interrupted copy leaves it.
        const QString backup = backfill.backupPath(6);
        const QByteArray backupBytes = Backfill::backupBytes("NZL").left(c.length);
        // left() returns fewer bytes when the data is shorter, so this check guards each cut
        // length.
        ASSERT_EQ(backupBytes.size(), c.length);
        testsupport::writeFile(backup, backupBytes);
        QMap<QString, QByteArray> expected = backfill.teamFiles();
        if (!c.holds)
            expected["NZL"] = backupBytes;

        backfill.pick(5);
        backfill.restore();

        ASSERT_EQ(backfill.boxes.shown().size(), 2) << backfill.boxes.texts().join('|').toStdString();
        expectQuestion(backfill.boxes.shown()[0]);
        const MessageBox::Shown& told = backfill.boxes.shown()[1];
        if (!c.holds) {
            EXPECT_EQ(told.text, "Team Restored");
        } else {
            EXPECT_EQ(told.text,
                      QString("The backup %1 %2; a team file holds at least 1410.\n\nNo team was restored.")
                          .arg(backup, c.holds));
            EXPECT_EQ(told.title, "Backfill");
        }
        EXPECT_EQ(backfill.teamFiles(), expected);
        // The backup is left unchanged whether it is refused or restored.
        EXPECT_EQ(readFile(backup), backupBytes);
        EXPECT_TRUE(backfill.form->isVisible());
        EXPECT_EQ(backfill.ended->count(), 0);
    }
}

TEST(Backfill, ReturnAndEnterPressTheFocusedButtonOnceAndNothingElse)
{
    struct Press
    {
        const char* control;
        testsupport::Key key;
        std::function<void(const Backfill&)> expect;
    };
    const auto asked = [](const Backfill& b) {
        ASSERT_EQ(b.boxes.shown().size(), 1);
        expectQuestion(b.boxes.shown()[0]);
    };
    // Return and keypad Enter on Restore both ask the question once, Return on Exit ends the
    // program once, and Return in the list's edit field does nothing.
    const Press presses[] = {
        {"Command1", testsupport::returnKey, asked},
        {"Command1", testsupport::keypadEnter, asked},
        {"Command2", testsupport::returnKey, [](const Backfill& b) { EXPECT_EQ(b.ended->count(), 1); }},
        // Return in the list's edit field restores nothing.
        {"Combo1", testsupport::returnKey,
         [](const Backfill& b) {
             EXPECT_TRUE(b.boxes.shown().isEmpty());
             EXPECT_EQ(b.ended->count(), 0);
         }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(std::string(press.control) + ", " + press.key.name);
        Backfill backfill;
        const auto before = backfill.teamFiles();
        backfill.pick(12);
        // Answering No means that the cases which ask the question still leave every team file
        // unchanged.
        backfill.boxes.answer(MessageBox::Answer::No);
        QWidget* control = testsupport::child<QWidget>(backfill.form.get(), press.control);
        testsupport::pressKeyOn(control, press.key);
        press.expect(backfill);
        EXPECT_EQ(backfill.teamFiles(), before);
    }
}
