/*
 * Exercises GameFolderSetup, the window where the game folder is opened in Dir1 or picked through
 * Drive1 and then confirmed with Command1. SetupWindow builds one over a temporary GameFolder,
 * records its message boxes, and spies on completed. On a good Ok the expected order is one box
 * naming the folder, every team file copied to its numbered .ctm backup in the working folder,
 * then Path1.TXT. A failure stops at the failing file, adds a second box naming it, writes no
 * Path1.TXT, leaves the window open and sends no completed. Further cases cover double-click
 * choice, drives, each program's frame, the close box and Return or Enter.
 */
#include "gamefolder/GameFolderSetup.h"
#include "gamefolder/GameFolderPicker.h"
#include "platform/core/FileNames.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/MessageBox.h"
#include "support/Files.h"
#include "support/FolderClicks.h"
#include "support/GameFolder.h"
#include "support/Keys.h"
#include "support/Widgets.h"
#include "teamdata/TeamTable.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using gamefolder::GameFolderSetup;
using platform::MessageBox;
using testsupport::GameFolder;
using testsupport::readFile;

namespace {

// Expected texts use the platform's separators, as the window shows paths.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The set-up window of Tallybook over a temporary game folder, shown, its boxes recorded.
struct SetupWindow
{
    // dataDb is the spelling of the game's data folder; frame picks which program's look the
    // window takes. game is declared before window because the window is built over its working
    // folder, and the spy after it because it watches the window.
    explicit SetupWindow(const QString& dataDb = QStringLiteral("data/db"),
                         GameFolderSetup::Frame frame = GameFolderSetup::Frame::Tallybook)
        : game(dataDb)
        , window(frame, game.workingFolder())
        , completed(&window, &GameFolderSetup::completed)
    {
        window.show();
    }

    platform::DirListBox* dir1() const { return window.picker()->dir1(); }
    platform::DriveListBox* drive1() const { return window.picker()->drive1(); }
    void clickOk() { QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton); }

    // Backup number n lands in n.ctm in the working folder, for example 5.ctm for n = 5.
    QString backup(int n) const { return game.workingFolder() + "/" + QString::number(n) + ".ctm"; }
    QStringList workingFiles() const { return QDir(game.workingFolder()).entryList(QDir::Files); }

    GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Tallybook};
    MessageBox::Script boxes;
    GameFolderSetup window;
    QSignalSpy completed;
};

} // namespace

TEST(GameFolderSetup, OkBacksUpEveryTeamFileAndStoresTheFolder)
{
    struct Case
    {
        const char* dataDb;
        const char* pathFileBefore; // a Path1.TXT left from an earlier set-up, spelt as on disk
    };
    // The second case spells the data folder in other case and leaves a path1.txt from an earlier
    // set-up. That spelling must be reused and overwritten, not joined by a second Path1.TXT.
    for (const Case c : {Case{"data/db", nullptr}, Case{"Data/DB", "path1.txt"}}) {
        SCOPED_TRACE(c.dataDb);
        SetupWindow setup(c.dataDb);
        // An older backup that must be overwritten, not kept beside a new one.
        testsupport::writeFile(setup.backup(5), "an older backup");
        if (c.pathFileBefore)
            setup.game.writePathFile("/somewhere/else", c.pathFileBefore);

        testsupport::openFolder(setup.dir1(), setup.game.root());
        setup.clickOk();

        ASSERT_EQ(setup.boxes.shown().size(), 1) << setup.boxes.texts().join('|').toStdString();
        EXPECT_EQ(setup.boxes.shown()[0].text, native(setup.game.root()));
        EXPECT_EQ(setup.boxes.shown()[0].title, "Tallybook");
        EXPECT_EQ(setup.boxes.shown()[0].buttons, MessageBox::Buttons::Ok);
        for (const teamdata::Team& team : teamdata::teamTable)
            EXPECT_EQ(readFile(setup.backup(team.backupNumber)), setup.game.teamFile(team.code)) << team.code;

        // The name the file already had on disk is the one expected to hold the folder.
        const QString pathFile = setup.game.workingFolder() + "/" + (c.pathFileBefore ? c.pathFileBefore : "Path1.TXT");
        EXPECT_EQ(readFile(pathFile), QFile::encodeName(native(setup.game.root())));
        // 20 backups (the Path1.TXT failure case counts 20 made) plus Path1.TXT give 21; the older
        // 5.ctm was overwritten rather than added.
        EXPECT_EQ(setup.workingFiles().size(), 21);
        EXPECT_TRUE(setup.window.isHidden());
        EXPECT_EQ(setup.completed.count(), 1);
    }
}

TEST(GameFolderSetup, OkStopsAtTheFirstFileThatFailsAndStaysOpen)
{
    struct Case
    {
        const char* what;
        bool openGameFolder;
        const char* missingTeam;
        bool pathFileBlocked;
        int backupsMade;
        QString namedInMessage;
    };
    // backupsMade counts the backups that exist after the stop, taken in backupNumber order. The
    // wrong folder fails at AUS with none made. A missing SRL stops after 8, so SRL is backup 9. A
    // folder in Path1.TXT's place lets all 20 backups through and then fails.
    const Case cases[] = {
        {"working folder is not the game folder", false, nullptr, false, 0, "AUS.ctm"},
        {"a team file missing midway", true, "SRL", false, 8, "SRL.ctm"},
        {"Path1.TXT cannot be written", true, nullptr, true, 20, "Path1.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWindow setup;
        if (c.missingTeam)
            setup.game.removeTeamFile(c.missingTeam);
        if (c.pathFileBlocked)
            QDir().mkpath(setup.game.workingFolder() + "/Path1.TXT");
        if (c.openGameFolder)
            testsupport::openFolder(setup.dir1(), setup.game.root());

        setup.clickOk();

        ASSERT_EQ(setup.boxes.shown().size(), 2);
        // The first box shows the folder the list stands on, even when it is the wrong one.
        EXPECT_EQ(setup.boxes.shown()[0].text, setup.dir1()->path());
        EXPECT_TRUE(setup.boxes.shown()[1].text.contains(c.namedInMessage))
            << setup.boxes.shown()[1].text.toStdString();
        for (const teamdata::Team& team : teamdata::teamTable) {
            if (team.backupNumber <= c.backupsMade)
                EXPECT_EQ(readFile(setup.backup(team.backupNumber)), setup.game.teamFile(team.code)) << team.code;
            else
                EXPECT_FALSE(QFileInfo::exists(setup.backup(team.backupNumber))) << team.code;
        }
        // No Path1.TXT is written when any step fails, whichever file stopped the run.
        EXPECT_FALSE(QFileInfo(setup.game.workingFolder() + "/Path1.TXT").isFile());
        EXPECT_TRUE(setup.window.isVisible());
        EXPECT_EQ(setup.completed.count(), 0);
    }
}

TEST(GameFolderSetup, AFullDiskStopsTheSetUpWithEveryFileWrittenWholeOrNotAtAll)
{
    const struct
    {
        const char* what;
        // The tmpfs gets one page for the old Path1.TXT plus roomFor pages, one per small backup.
        // With roomFor 8 that is 9 pages, so the ninth backup, SRL's, finds no room.
        int roomFor; // small files, one block each, beside the Path1.TXT already there
        int backupsMade;
        const char* failed; // the file the message names
    } cases[] = {
        {"room for eight backups", 8, 8, "SRL.ctm"},
        {"room for the backups but not for Path1.TXT", 20, 20, "Path1.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder game;
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        const qint64 block = ::sysconf(_SC_PAGESIZE);
        const testsupport::TmpfsMount mount(disk, QString::number(block * (1 + c.roomFor)));
        // Mounting can be refused on some machines; skipOrFail decides from the reason whether the
        // case is skipped or failed.
        if (!mount.mounted())
            return testsupport::skipOrFail(mount.reason());
        // The working folder lies on the disk, with the Path1.TXT of an earlier set-up.
        const QString pathFile = disk + "/Path1.TXT";
        testsupport::writeFile(pathFile, "/an/earlier/game");
        testsupport::CurrentProgram program{suite::Program::Tallybook};
        MessageBox::Script boxes;
        GameFolderSetup window(GameFolderSetup::Frame::Tallybook, disk);
        QSignalSpy completed(&window, &GameFolderSetup::completed);
        window.show();

        testsupport::openFolder(window.picker()->dir1(), game.root());
        QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);

        ASSERT_EQ(boxes.shown().size(), 2) << boxes.texts().join('|').toStdString();
        const QString& message = boxes.shown()[1].text;
        EXPECT_TRUE(message.contains(c.failed)) << message.toStdString();
        EXPECT_TRUE(message.contains("No space left on device")) << message.toStdString();
        for (const teamdata::Team& team : teamdata::teamTable) {
            const QString backup = disk + "/" + team.backupFileName();
            if (team.backupNumber <= c.backupsMade)
                EXPECT_EQ(readFile(backup), game.teamFile(team.code)) << team.code;
            else
                EXPECT_FALSE(QFileInfo::exists(backup)) << team.code;
        }
        // The earlier Path1.TXT keeps its contents, because it is written whole or not at all.
        EXPECT_EQ(readFile(pathFile), "/an/earlier/game");
        // The backups made plus the old Path1.TXT; a half-written file would add one more entry.
        EXPECT_EQ(QDir(disk).entryList(QDir::Files).size(), c.backupsMade + 1); // nothing half made
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(completed.count(), 0);
    }
}

TEST(GameFolderSetup, OnlyFilesAreBackedUpAndAnythingElseIsNamed)
{
    const struct
    {
        const char* what;
        const char* code;
        // make puts something other than a plain file where the team file was; backupsMade is how
        // many teams come before that team in backup order.
        std::function<void(const QString& teamFile)> make;
        int backupsMade;
        bool completed;
    } cases[] = {
        // Reading a pipe would wait for a writer for ever, reading a device would never end.
        {"a pipe", "AUS", [](const QString& f) { ::mkfifo(QFile::encodeName(f).constData(), 0600); }, 0, false},
        {"a link to a device", "SRL", [](const QString& f) { QFile::link("/dev/zero", f); }, 8, false},
        {"a folder", "ZIM", [](const QString& f) { QDir().mkpath(f); }, 10, false},
        {"a link to a team file", "SAF", [](const QString& f) { QFile::link(QFileInfo(f).path() + "/AUS.ctm", f); }, 20,
         true},
    };
    // A link to a regular file is followed and backed up, so only SAF's row completes with all 20
    // backups.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWindow setup;
        const QString teamFile = setup.game.teamFilePath(c.code);
        setup.game.removeTeamFile(c.code);
        c.make(teamFile);

        testsupport::openFolder(setup.dir1(), setup.game.root());
        setup.clickOk();

        if (c.completed) {
            EXPECT_EQ(setup.boxes.shown().size(), 1) << setup.boxes.texts().join('|').toStdString();
        } else {
            ASSERT_EQ(setup.boxes.shown().size(), 2);
            // The message names the backup the failing team would have had, number backupsMade +
            // 1.
            EXPECT_EQ(setup.boxes.shown()[1].text,
                      "The team file " + platform::shownPath(teamFile) + " cannot be backed up to "
                          + platform::shownPath(setup.backup(c.backupsMade + 1))
                          + ": It is not a file but a folder, a device or a pipe\n\nPlease choose the folder "
                            "where Wicketfall is installed.");
        }
        // readFile goes through SAF's link, so its backup is compared with AUS's contents.
        for (const teamdata::Team& team : teamdata::teamTable) {
            if (team.backupNumber <= c.backupsMade)
                EXPECT_EQ(readFile(setup.backup(team.backupNumber)), readFile(setup.game.teamFilePath(team.code)))
                    << team.code;
            else
                EXPECT_FALSE(QFileInfo::exists(setup.backup(team.backupNumber))) << team.code;
        }
        EXPECT_EQ(QFileInfo(setup.game.workingFolder() + "/Path1.TXT").isFile(), c.completed);
        EXPECT_EQ(setup.completed.count(), c.completed ? 1 : 0);
    }
}

// A single click only highlights a folder. Ok takes the folder the list has open, here the parent,
// which fails and gives two boxes; a double-click opens the folder and makes it the choice.
TEST(GameFolderSetup, OnlyAFolderOpenedByDoubleClickIsChosen)
{
    SetupWindow setup;
    const QString parent = QFileInfo(setup.game.root()).path();
    testsupport::openFolder(setup.dir1(), parent);
    ASSERT_TRUE(testsupport::clickFolder(setup.dir1(), setup.game.root()));
    setup.clickOk();
    ASSERT_EQ(setup.boxes.shown().size(), 2);
    EXPECT_EQ(setup.boxes.shown()[0].text, native(parent));
    EXPECT_EQ(setup.completed.count(), 0);

    setup.boxes.clear();
    ASSERT_TRUE(testsupport::doubleClickFolder(setup.dir1(), setup.game.root()));
    setup.clickOk();
    EXPECT_EQ(setup.boxes.texts(), QStringList{native(setup.game.root())});
    EXPECT_EQ(readFile(setup.game.workingFolder() + "/Path1.TXT"), QFile::encodeName(native(setup.game.root())));
    EXPECT_EQ(setup.completed.count(), 1);
}

TEST(GameFolderSetup, ADriveMovesTheFolderListAndOneThatCannotBeReadIsRefused)
{
    SetupWindow setup;
    const QString workingFolder = native(setup.game.workingFolder());
    const QString gone = setup.game.root() + "/../no-medium";
    // The drives are the root, a folder that does not exist, and the game root, in that order.
    setup.drive1()->setDrives({QDir::rootPath(), gone, setup.game.root()});
    ASSERT_EQ(setup.drive1()->drive(), native(QDir::rootPath()));

    // Down moves to the missing drive, which is refused with one box, and both lists stay where
    // they were.
    QTest::keyClick(setup.drive1(), Qt::Key_Down);
    ASSERT_EQ(setup.boxes.shown().size(), 1);
    EXPECT_EQ(setup.boxes.shown()[0].text, "Drive Not available");
    EXPECT_EQ(setup.boxes.shown()[0].title, "Tallybook");
    EXPECT_EQ(setup.drive1()->drive(), native(QDir::rootPath()));
    EXPECT_EQ(setup.dir1()->path(), workingFolder);

    setup.boxes.clear();
    // Index 2 is the game root, which is taken without a box and moves Dir1 there.
    setup.drive1()->setCurrentIndex(2);
    EXPECT_TRUE(setup.boxes.shown().isEmpty());
    EXPECT_EQ(setup.dir1()->path(), native(setup.game.root()));
    setup.clickOk();
    EXPECT_EQ(setup.completed.count(), 1);
}

TEST(GameFolderSetup, EachProgramHasItsFrameAndThePickerStartsInTheWorkingFolder)
{
    struct Case
    {
        GameFolderSetup::Frame frame;
        const char* caption;
        bool maximizeButton;
    };
    QList<QSize> sizes;
    // Tallybook's frame is captioned Form2 and has a maximize button; Backfill's is captioned
    // Tallybook, has none, and is larger both ways.
    for (const Case c : {Case{GameFolderSetup::Frame::Tallybook, "Form2", true},
                         Case{GameFolderSetup::Frame::Backfill, "Tallybook", false}}) {
        SCOPED_TRACE(c.caption);
        SetupWindow setup("data/db", c.frame);
        EXPECT_EQ(setup.window.windowTitle(), c.caption);
        // A frame that names none of its buttons has them all.
        const Qt::WindowFlags flags = setup.window.windowFlags();
        // Without CustomizeWindowHint the frame has all of its default buttons, hence the check on
        // either flag.
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint) || !flags.testFlag(Qt::CustomizeWindowHint),
                  c.maximizeButton);
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint) || !flags.testFlag(Qt::CustomizeWindowHint));
        sizes.append(setup.window.size());

        EXPECT_EQ(setup.window.findChild<QPushButton*>("Command1")->text(), "Ok");
        EXPECT_EQ(setup.window.findChild<platform::DirListBox*>("Dir1")->path(), native(setup.game.workingFolder()));
        EXPECT_EQ(setup.window.findChild<platform::DriveListBox*>("Drive1")->drive(),
                  setup.drive1()->driveOf(setup.game.workingFolder()));
    }
    EXPECT_GT(sizes[1].width(), sizes[0].width());
    EXPECT_GT(sizes[1].height(), sizes[0].height());
}

// Closing the window sends closedWithoutSetup rather than completed and writes no Path1.TXT.
TEST(GameFolderSetup, TheCloseBoxSaysTheSetUpWasNotMade)
{
    SetupWindow setup;
    QSignalSpy closed(&setup.window, &GameFolderSetup::closedWithoutSetup);
    setup.window.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(setup.completed.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(setup.game.workingFolder() + "/Path1.TXT"));
}

TEST(GameFolderSetup, ReturnAndEnterPressTheFocusedOkOnceAndOpenAFolderInTheList)
{
    struct Press
    {
        GameFolderSetup::Frame frame;
        testsupport::Key key;
    };
    for (const Press& press : {Press{GameFolderSetup::Frame::Tallybook, testsupport::returnKey},
                               Press{GameFolderSetup::Frame::Backfill, testsupport::keypadEnter}}) {
        SCOPED_TRACE(press.key.name);
        SetupWindow setup("data/db", press.frame);
        testsupport::openFolder(setup.dir1(), setup.game.root());
        // Tallybook's frame is pressed with Return and Backfill's with keypad Enter, and Ok must
        // fire just once for either key.
        testsupport::pressKeyOn(setup.window.findChild<QPushButton*>("Command1"), press.key);
        EXPECT_EQ(setup.boxes.texts(), QStringList{native(setup.game.root())});
        EXPECT_EQ(setup.completed.count(), 1);
    }

    // In the folder list Return opens the highlighted folder, and "Ok" waits.
    SetupWindow setup;
    testsupport::openFolder(setup.dir1(), setup.game.root());
    testsupport::tabTo(setup.dir1());
    // Down highlights the first folder under the game root, data; Return then opens it without
    // pressing Ok.
    testsupport::pressKey(Qt::Key_Down);
    testsupport::pressKey(Qt::Key_Return);
    EXPECT_EQ(setup.dir1()->path(), native(setup.game.root() + "/data"));
    EXPECT_TRUE(setup.boxes.shown().isEmpty());
    EXPECT_EQ(setup.completed.count(), 0);
}
