/*
 * Tests that saving from the line-up editor writes the seventeen place bytes of the picked line-up
 * type into the loaded team file, and that it reports each outcome in a message box. The Save
 * fixture writes a squad with line-ups as the AUS team file and keeps its bytes in `before`. Each
 * test loads the squad into the Editor, picks a type and places, clicks Save, and compares the
 * file on disk with `withLineup` applied to the bytes it expects to start from. Other cases cover
 * refused line-ups, files changed, deleted or replaced since the load, a folder that cannot be
 * written, and a small disk that is read-only or full; each checks the messages in order and that
 * the file keeps its bytes.
 */
#include "Editor.h"

#include "platform/gui/DirListBox.h"
#include "support/ComboPicks.h"
#include "support/Files.h"
#include "support/FolderClicks.h"
#include "support/Permissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using cardsettertest::distinctLineup;
using cardsettertest::Editor;
using cardsettertest::Places;
using platform::MessageBox;

namespace {

// The file's bytes with `players` stored as the line-up of type `type`.
QByteArray withLineup(QByteArray bytes, int type, const Places& players)
{
    // placeByte sends places 0 to 10 to the batting bytes and later places to the bowling bytes;
    // for type 1, "Test Line-Up 2", place 3 lands on byte 39 + 3 = 42 and place 12 on byte 67 + 12
    // - 11 = 68.
    for (int place = 0; place < cardsetter::lineupPlaces; ++place)
        bytes[cardsettertest::placeByte(type, place)] = char(players[place]);
    return bytes;
}

// The message of a successful save, which names the type as the type list does; savedText(0) gives
// "Saved Line-Up for Test Line-Up 1!!".
QString savedText(int type)
{
    return QStringLiteral("Saved Line-Up for %1!!").arg(cardsettertest::storedTypes[type].text);
}

// The message of a failed save, with the path in native separators as the editor shows it; with an
// empty reason it gives only the leading part, which the full-disk test matches with startsWith.
QString cannotSave(const QString& path, const QString& reason)
{
    return QStringLiteral("The line-up cannot be saved to %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

class Save : public ::testing::Test
{
protected:
    Save()
    {
        editor.game.writeTeamFile("AUS", cardsettertest::squadWithLineups());
        // `before` is read back from disk, so every comparison starts from exactly what
        // writeTeamFile stored.
        before = editor.game.teamFile("AUS");
    }

    // Reads the file again on each call, so each expectation sees the bytes as they are at that
    // moment.
    QByteArray onDisk() const { return editor.game.teamFile("AUS"); }

    Editor editor;
    QByteArray before;
};

} // namespace

TEST_F(Save, WritesTheSeventeenBytesOfTheChosenTypeAndNoOther)
{
    const Places players = {19, 3, 7, 0, 12, 15, 1, 8, 11, 16, 4, 15, 15, 0, 19, 8, 3};
    editor.load("AUS");
    // The five types are saved one after another into the same file, so each save must leave the
    // bytes of the types saved before it as they were.
    for (int type = 0; type < cardsettertest::typeCount; ++type) {
        SCOPED_TRACE(cardsettertest::storedTypes[type].text);
        // Cleared on each pass so that texts() holds only this save's message.
        editor.boxes.clear();
        const QByteArray stored = onDisk();
        editor.pickType(cardsettertest::storedTypes[type].text);
        editor.pickPlaces(players);
        editor.clickSave();

        // ASSERT ends the test here when the message is wrong or missing, so the bytes are not
        // compared after a failed save.
        ASSERT_EQ(editor.boxes.texts(), QStringList{savedText(type)});
        EXPECT_EQ(editor.boxes.shown()[0].title, "Project1");
        EXPECT_EQ(editor.boxes.shown()[0].buttons, MessageBox::Buttons::Ok);
        // The length, the bytes no type owns (101-111, 124-129), the other types and the last byte stay.
        EXPECT_EQ(onDisk(), withLineup(stored, type, players));
        EXPECT_EQ(editor.shownPlaces(), players);
    }
    // After all five saves these checks compare with `before` rather than with one pass's starting
    // bytes, so no save has shifted or resized anything over the whole run.
    EXPECT_EQ(onDisk().size(), before.size());
    EXPECT_EQ(onDisk().mid(101, 11), before.mid(101, 11));
    EXPECT_EQ(onDisk().mid(124, 6), before.mid(124, 6));
    EXPECT_EQ(onDisk().back(), before.back());
    // After the five saves data/db holds 20 files, so no extra file is left beside the team file.
    EXPECT_EQ(QDir(editor.game.root() + "/data/db").entryList(QDir::Files).size(), 20);
}

TEST_F(Save, AChangeOfTypeAfterASaveShowsWhatWasSaved)
{
    editor.load("AUS");
    editor.pickType("Test Line-Up 3");
    editor.pickPlaces(distinctLineup);
    editor.clickSave();
    editor.pickType("ODI Line-Up 1");
    // Switching to another type shows that type's stored line-up, not the places just saved.
    EXPECT_EQ(editor.shownPlaces(), cardsettertest::storedLineup(3));
    editor.pickType("Test Line-Up 3");
    EXPECT_EQ(editor.shownPlaces(), distinctLineup);
    // Only the save shows a message; neither change of type adds one.
    EXPECT_EQ(editor.boxes.texts(), QStringList{savedText(2)});
}

TEST_F(Save, ARefusedLineupIsToldInOrderAndWritesNothing)
{
    Places batsmanTwice = distinctLineup; // batting places 2 and 5
    // distinctLineup with one batsman put in a second batting place.
    batsmanTwice[4] = 1;
    Places batsmanTwiceAndEmpty = batsmanTwice; // bowling place 6
    // A bowling place set to 20, read as empty, so the refusal adds the all-players message after
    // the two repeats.
    batsmanTwiceAndEmpty[16] = 20;
    Places bowlerOutside = distinctLineup;
    bowlerOutside[13] = 11;
    Places oneEverywhere;
    // Every place holds the same player, and one bowling place holds 255.
    oneEverywhere.fill(6);
    oneEverywhere[12] = 255;
    Places fiveBowlersOneTwice = distinctLineup;
    // Two bowling places hold the same player, which is still accepted and saved.
    fiveBowlersOneTwice[16] = 10;
    fiveBowlersOneTwice[15] = 10;

    const QString twoAgain = QStringLiteral("2      Player  already selected !!");
    const QString sevenAgain = QStringLiteral("7      Player  already selected !!");
    QStringList elevenTimesTen;
    // Eleven times ten copies of the same message before the final one.
    for (int message = 0; message < 110; ++message)
        elevenTimesTen.append(sevenAgain);
    elevenTimesTen.append(QStringLiteral("Select All Players !!"));

    const struct
    {
        const char* what;
        Places stored;
        QStringList messages;
    } cases[] = {
        {"the same batsman twice", batsmanTwice, {twoAgain, twoAgain}},
        {"and a bowler missing", batsmanTwiceAndEmpty, {twoAgain, twoAgain, "Select All Players !!"}},
        {"a bowler who does not bat", bowlerOutside, {"Bowler not in lineup !!"}},
        {"one player in every batting place", oneEverywhere, elevenTimesTen},
        {"five bowlers, one of them twice", fiveBowlersOneTwice, {savedText(1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case stores its line-up as type 1 and then loads it, so Save checks the places
        // exactly as the file held them.
        const QByteArray stored = withLineup(before, 1, c.stored);
        testsupport::writeFile(editor.game.teamFilePath("AUS"), stored);
        editor.load("AUS");
        editor.pickType("Test Line-Up 2");
        // Cleared after the load and the pick, so only the messages from Save are compared.
        editor.boxes.clear();
        editor.clickSave();
        EXPECT_EQ(editor.boxes.texts(), c.messages);
        // The refused cases write nothing, and the accepted case writes back the same bytes, so
        // the file matches `stored` in every case.
        EXPECT_EQ(onDisk(), stored);
    }
}

TEST_F(Save, NothingIsSavedBeforeASquadIsLoaded)
{
    // Save is clicked with no squad loaded and no places picked.
    editor.clickSave();
    EXPECT_EQ(editor.boxes.texts(), QStringList{"Select All Players !!"});
    EXPECT_EQ(onDisk(), before);
}

TEST_F(Save, KeepsWhatAnotherProgramSavedIntoTheFileSinceTheLoad)
{
    editor.load("AUS");
    // Another program replaces the file with one in which player 7's record has changed.
    QByteArray changed = before;
    // Record 7 is filled with the bytes 0, 1, 2 and so on, so any part of the file written back
    // from the load would show.
    for (int b = 0; b < teamdata::recordSize; ++b)
        changed[teamdata::recordOffset(7) + b] = char(b);
    const QString replacement = editor.game.root() + "/data/db/AUS.ctm.new";
    testsupport::writeFile(replacement, changed);
    ASSERT_TRUE(QFile::remove(editor.game.teamFilePath("AUS")));
    // Removing the file and renaming the new one over its path puts a different file there, not
    // just new contents in the file that was loaded.
    ASSERT_TRUE(QFile::rename(replacement, editor.game.teamFilePath("AUS")));

    editor.pickType("ODI Line-Up 2");
    editor.pickPlaces(distinctLineup);
    editor.clickSave();
    EXPECT_EQ(editor.boxes.texts(), QStringList{savedText(4)});
    // The save keeps the changed record 7 and adds only the line-up, so it starts from the file as
    // it is at save time.
    EXPECT_EQ(onDisk(), withLineup(changed, 4, distinctLineup));
}

TEST_F(Save, AFileDeletedSinceTheLoadIsWrittenFromTheLoad)
{
    editor.load("AUS");
    ASSERT_TRUE(editor.game.removeTeamFile("AUS"));
    // No type is picked, so the save goes to the first type, as savedText(0) confirms.
    editor.pickPlaces(distinctLineup);
    editor.clickSave();
    EXPECT_EQ(editor.boxes.texts(), QStringList{savedText(0)});
    // With the file gone, the bytes come from the load.
    EXPECT_EQ(onDisk(), withLineup(before, 0, distinctLineup));
}

TEST_F(Save, GoesToTheLoadedFileWhereverThePickerIsNow)
{
    testsupport::GameFolder other;
    const QByteArray otherBefore = other.teamFile("AUS");
    editor.load("AUS");
    // Opening another game folder in the Dir1 list after the load must not change which file Save
    // writes.
    testsupport::openFolder(testsupport::child<platform::DirListBox>(&editor.window, "Dir1"), other.root());
    editor.pickPlaces(distinctLineup);
    editor.clickSave();
    EXPECT_EQ(onDisk(), withLineup(before, 0, distinctLineup));
    // The other folder's team file is not touched.
    EXPECT_EQ(other.teamFile("AUS"), otherBefore);
}

TEST_F(Save, APartSquadIsSavedIntoItsFileAtItsLength)
{
    const QByteArray part = cardsettertest::squadWithLineups(1000).bytes();
    testsupport::writeFile(editor.game.teamFilePath("AUS"), part);
    editor.load("AUS");
    // This shorter squad offers 13 entries in the first place's list, so the players picked below
    // stay within 0 to 12.
    ASSERT_EQ(editor.place(0)->count(), 13);
    Places players = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 12, 12, 2, 3, 4, 5};
    editor.pickPlaces(players);
    editor.clickSave();
    EXPECT_EQ(editor.boxes.texts(), QStringList{savedText(0)});
    // withLineup keeps the length of `part`, so the save neither lengthens nor shortens the file.
    EXPECT_EQ(onDisk(), withLineup(part, 0, players));
}

// A save that cannot go through leaves the file as it is, tells the user which file and why, and leaves
// the places as they were for the user to try again.
TEST_F(Save, AFileThatCannotBeReadOrHoldsTooLittleIsLeftAsItIs)
{
    const QString path = editor.game.teamFilePath("AUS");
    const struct
    {
        const char* what;
        std::function<void()> meanwhile;
        QString reason;
    } cases[] = {
        {"a pipe in its place",
         [&] {
             ASSERT_TRUE(QFile::remove(path));
             // Replaces the file with a named pipe after the load, so the file is no longer a
             // regular file at save time.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
         },
         "It is not a file"},
        // One byte short of the last place of "ODI Line-Up 2".
        {"cut short", [&] { testsupport::writeFile(path, before.left(123)); },
         "the file holds 123 bytes, too few for this line-up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing first puts a regular file back in place of the pipe the previous case left.
        ASSERT_TRUE(QFile::remove(path));
        testsupport::writeFile(path, before);
        editor.load("AUS");
        editor.pickType("ODI Line-Up 2");
        editor.pickPlaces(distinctLineup);
        editor.boxes.clear();
        // Stops the test when an ASSERT inside the lambda has failed.
        ASSERT_NO_FATAL_FAILURE(c.meanwhile());
        // A pipe is not read, since opening a pipe with no writer for reading waits; an empty
        // array stands for it on both sides of the later comparison.
        const QByteArray meanwhile = QFileInfo(path).isFile() ? onDisk() : QByteArray();
        editor.clickSave();
        EXPECT_EQ(editor.boxes.texts(), QStringList{cannotSave(path, c.reason)});
        EXPECT_EQ(QFileInfo(path).isFile() ? onDisk() : QByteArray(), meanwhile);
        EXPECT_EQ(editor.shownPlaces(), distinctLineup);
    }
}

TEST_F(Save, AFolderThatCannotBeWrittenKeepsTheFile)
{
    // The team file can still be written in place, but no new file can be made beside it: the save fails
    // at its replacing write.
    const QString path = editor.game.teamFilePath("AUS");
    const QString folder = QFileInfo(path).path();
    editor.load("AUS");
    editor.pickPlaces(distinctLineup);
    // Kept so the folder's permissions can be restored after the save.
    const QFile::Permissions writable = QFileInfo(folder).permissions();
    // Read and search only: the file inside stays writable, but nothing new can be created in the
    // folder.
    ASSERT_TRUE(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::ExeOther));
    {
        // Within this scope the two opens confirm the setup before the save is tried.
        const testsupport::PermissionsEnforced asAnyUser;
        EXPECT_TRUE(QFile(path).open(QIODevice::ReadWrite));
        EXPECT_FALSE(QFile(folder + "/new.ctm").open(QIODevice::WriteOnly));
        editor.clickSave();
    }
    // Restored after the scope so the temporary folder can be removed at the end.
    ASSERT_TRUE(QFile::setPermissions(folder, writable));

    EXPECT_EQ(editor.boxes.texts(), QStringList{cannotSave(path, "Permission denied")});
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(editor.shownPlaces(), distinctLineup);
}

// A squad loaded from a small disk of its own, and a line-up picked for "Test Line-Up 1".
class SaveOnASmallDisk : public Save
{
protected:
    void SetUp() override
    {
        // Without the mount the test is skipped or failed, and the return stops the rest of the
        // setup.
        if (!disk.mounted())
            return testsupport::skipOrFail(disk.reason());
        testsupport::writeFile(path(), before);
        // Loads from the small disk's game folder instead of the fixture's.
        editor.load("AUS", game);
        editor.pickPlaces(distinctLineup);
    }

    QString path() const { return game + "/data/db/AUS.ctm"; }

    void expectNothingChanged()
    {
        EXPECT_EQ(testsupport::readFile(path()), before);
        EXPECT_EQ(editor.shownPlaces(), distinctLineup);
    }

    // Declaration order is construction order: `game` is built from `dir`, and `disk` mounts on
    // `game`, so these three must stay in this order.
    const QTemporaryDir dir;
    const QString game = dir.filePath("disk");
    const testsupport::TmpfsMount disk{game, "256k"};
};

TEST_F(SaveOnASmallDisk, AReadOnlyDiskKeepsTheFile)
{
    // Made read-only after the load, so only the save meets it.
    ASSERT_TRUE(disk.remountReadOnly());
    editor.clickSave();
    EXPECT_EQ(editor.boxes.texts(), QStringList{cannotSave(path(), "Read-only file system")});
    expectNothingChanged();
}

TEST_F(SaveOnASmallDisk, AFullDiskKeepsTheFileUntilThereIsRoomAgain)
{
    disk.fill();
    editor.clickSave();
    ASSERT_EQ(editor.boxes.shown().size(), 1);
    // The reason depends on the system's text for a full disk, so only the leading part of the
    // message is checked.
    EXPECT_TRUE(editor.boxes.texts()[0].startsWith(cannotSave(path(), {}))) << editor.boxes.texts()[0].toStdString();
    expectNothingChanged();

    // With room again, the same places are saved by a second click without a new load.
    disk.free();
    editor.boxes.clear();
    editor.clickSave();
    EXPECT_EQ(editor.boxes.texts(), QStringList{savedText(0)});
    EXPECT_EQ(testsupport::readFile(path()), withLineup(before, 0, distinctLineup));
}
