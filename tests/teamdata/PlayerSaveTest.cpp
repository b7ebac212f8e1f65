/*
 * Checks savePlayer, which writes one edited player into an open team file. PlayerSaveTest builds
 * a squad file with TeamFileBuilder, keeps the built bytes as before and opens the file. Tests
 * then save edits and compare the file on disk with before plus exactly the expected bytes. A save
 * is refused with a single message for bad input and does nothing when no player is picked. It
 * leaves a file replaced or cut short since the load unwritten and reports a failed write. It
 * writes the record but holds back the special attribute byte when a captain or star limit would
 * be broken.
 */
#include "teamdata/PlayerSave.h"
#include "platform/core/FileCopy.h"
#include "support/Files.h"
#include "support/TeamFileBuilder.h"
#include "teamdata/TeamFile.h"
#include "teamdata/TeamFileLayout.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using testsupport::TeamFileBuilder;
using namespace teamdata;

namespace {

class PlayerSaveTest : public ::testing::Test
{
protected:
    // Closes the previous file first so a test can reload between cases; before comes from the
    // builder, so comparisons are against what was built rather than what was read.
    void load(const TeamFileBuilder& builder = TeamFileBuilder())
    {
        file.close();
        path = builder.writeTo(dir.filePath("AUS.ctm"));
        before = builder.bytes();
        ASSERT_TRUE(file.open(path));
    }

    // Values every field can store, different from each other and from the built file so that a swap
    // or a byte missed shows. A star player, whom the built squad lacks: no limit stops the save.
    static PlayerEdits validEdits(int player)
    {
        PlayerEdits edits;
        edits.player = player;
        edits.pickedInLoadedSquad = true;
        // numbers holds Text1 to Text10 in order; 300 and 5000 need both bytes of a best score.
        edits.numbers = {"10", "300", "20", "5000", "30", "4", "60", "35", "3", "25"};
        // lists holds the eleven combo indexes; index 8 is the special attribute, here 2, a star
        // player.
        edits.lists = {5, 3, 1, 2, 7, 1, 3, 2, 2, 1, 0};
        edits.name = "Sachin";
        return edits;
    }

    // The file as a save of validEdits(player) must leave it.
    QByteArray expectedAfterValidSave(int player, bool specialWritten = true) const
    {
        QByteArray expected = before;
        const qint64 base = recordOffset(player);
        // Keys are byte offsets in the record. 300 is stored as 44 and 1 (44 + 256), and 5000 as
        // 136 and 19 (136 + 19 × 256). For record 1, ODI best wickets (3) and runs (25) trade
        // bytes 32 and 36.
        const std::map<int, quint8> fields = {
            {18, 10},
            {22, 20},
            {16, 44},
            {17, 1},
            {20, 136},
            {21, 19},
            {30, 30},
            {27, 4},
            {28, 60},
            {34, 35},
            {player == 1 ? 32 : 36, 3},
            {player == 1 ? 36 : 32, 25},
            {41, 5},
            {52, 3},
            {53, 1},
            {54, 2},
            {37, 7},
            {26, 1},
            {24, 3},
            {25, 2},
            {38, 1},
            {39, 0},
        };
        for (const auto& [r, value] : fields)
            expected[base + r] = char(value);
        // With specialWritten false, byte 40 keeps its built value, as after a save whose captain
        // or star choice was held back.
        if (specialWritten)
            expected[base + 40] = 2;
        // The name fills the record's first 15 bytes and is padded with zeros.
        expected.replace(base, nameLength, QByteArray("Sachin") + QByteArray(9, '\0'));
        return expected;
    }

    QByteArray after() const { return testsupport::readFile(path); }

    QTemporaryDir dir;
    QString path;
    QByteArray before;
    TeamFile file;
};

} // namespace

TEST_F(PlayerSaveTest, WritesTheRecordsFieldsAndNothingElse)
{
    // Players 1 and 20 cover the first and last records and both sides of the 32/36 swap;
    // reloading for each player keeps earlier saves out of the comparison.
    for (int player : {1, 2, 5, 11, 20}) {
        SCOPED_TRACE(player);
        load();
        const SaveResult result = savePlayer(file, validEdits(player));
        EXPECT_EQ(result.outcome, SaveResult::Outcome::Saved);
        EXPECT_TRUE(result.specialAttributeWritten);
        EXPECT_EQ(result.storedName, "Sachin");
        EXPECT_EQ(after(), expectedAfterValidSave(player));
        EXPECT_TRUE(result.messages.isEmpty());
    }
}

TEST_F(PlayerSaveTest, RecordOneKeepsOdiBestWicketsWhereOthersKeepBestRuns)
{
    load();
    // Both saves go into the same file, so record 1 is read back after record 2 was written too.
    savePlayer(file, validEdits(1));
    savePlayer(file, validEdits(2));
    const QByteArray bytes = after();
    EXPECT_EQ(bytes[162], 3);  // record 1, byte 32: ODI best wickets
    EXPECT_EQ(bytes[166], 25); // record 1, byte 36: ODI best runs
    EXPECT_EQ(bytes[226], 25); // record 2, byte 32: ODI best runs
    EXPECT_EQ(bytes[230], 3);  // record 2, byte 36: ODI best wickets
}

TEST_F(PlayerSaveTest, LastFieldOfRecordTwentyIsAtOffset1400)
{
    load();
    // Record 20 starts at 1346 and the Hand list is byte 54, giving 1400. Every byte after it must
    // stay as built.
    PlayerEdits edits = validEdits(20);
    edits.lists[3] = 3; // Hand: "Poor"
    savePlayer(file, edits);
    EXPECT_EQ(after()[1400], 3);
    EXPECT_EQ(after().mid(1401), before.mid(1401));
}

TEST_F(PlayerSaveTest, BestScoresAreStoredLowByteFirst)
{
    const std::pair<const char*, std::pair<quint8, quint8>> cases[] = {
        {"0", {0, 0}},       {"15", {15, 0}},   {"255", {255, 0}},   {"256", {0, 1}},
        {"4095", {255, 15}}, {"4096", {0, 16}}, {"5000", {136, 19}}, {"65535", {255, 255}},
    };
    // One load serves all cases, because each save rewrites the same two bytes and the file is
    // read again after every save.
    load();
    for (const auto& [text, bytes] : cases) {
        PlayerEdits edits = validEdits(11);
        edits.numbers[1] = text;
        savePlayer(file, edits);
        // Record 11 starts at 770, so the low byte is at 786 and the high byte at 787; for example
        // 5000 gives 136 and 19.
        EXPECT_EQ(quint8(after()[786]), bytes.first) << text;
        EXPECT_EQ(quint8(after()[787]), bytes.second) << text;
    }
}

TEST_F(PlayerSaveTest, NameIsCutToFifteenBytesAndPaddedWithZero)
{
    const struct
    {
        QString name;
        QByteArray stored;
        QString shown;
    } cases[] = {
        {"", QByteArray(15, '\0'), ""},
        {"Kapil", QByteArray("Kapil") + QByteArray(10, '\0'), "Kapil"},
        {"Fifteen Letters", "Fifteen Letters", "Fifteen Letters"},
        {"Twenty Letters Long!", "Twenty Letters ", "Twenty Letters "},
        {" Lead and trail ", " Lead and trail", " Lead and trail"},
        // Windows-1252, a character it lacks stored as "?".
        {QString::fromUtf8("Müller Ω"), QByteArray("M\xfcller ?") + QByteArray(7, '\0'), QString::fromUtf8("Müller ?")},
    };
    // Byte 15 of record 5, just past the name, is set to 0xAB so that a name written past 15 bytes
    // would show.
    load(TeamFileBuilder().byte(5, 15, 0xAB));
    for (const auto& c : cases) {
        PlayerEdits edits = validEdits(5);
        edits.name = c.name;
        const SaveResult result = savePlayer(file, edits);
        // Record 5 starts at 386, so the name occupies bytes 386 to 400.
        EXPECT_EQ(after().mid(386, 15), c.stored) << c.name.toStdString();
        // storedName is the name as it went into the file, cut and with unmapped characters
        // replaced, rather than the text typed.
        EXPECT_EQ(result.storedName, c.shown) << c.name.toStdString();
        EXPECT_EQ(quint8(after()[401]), 0xAB); // byte 15 of the record is the game's
    }
}

TEST_F(PlayerSaveTest, BlanksAroundANumberAndLeadingZerosAreAccepted)
{
    load();
    PlayerEdits edits = validEdits(3);
    // Surrounding blanks are trimmed and leading zeros are read as decimal, so " 42 " stores 42
    // and "007" stores 7.
    edits.numbers[0] = " 42 ";
    edits.numbers[4] = "007";
    EXPECT_EQ(savePlayer(file, edits).outcome, SaveResult::Outcome::Saved);
    EXPECT_EQ(after()[recordOffset(3) + 18], 42);
    EXPECT_EQ(after()[recordOffset(3) + 30], 7);
}

TEST_F(PlayerSaveTest, InvalidInputWritesNothingAndNamesTheField)
{
    const struct
    {
        const char* what;
        std::function<void(PlayerEdits&)> change;
        QString message;
    } cases[] = {
        {"empty Text5", [](PlayerEdits& e) { e.numbers[4] = ""; },
         "Test Bowling Average must be a whole number from 0 to 255."},
        {"256 in Text1", [](PlayerEdits& e) { e.numbers[0] = "256"; },
         "Test Batting Average must be a whole number from 0 to 255."},
        {"70000 in Text2", [](PlayerEdits& e) { e.numbers[1] = "70000"; },
         "Test Batting Best must be a whole number from 0 to 65535."},
        {"65536 in Text4", [](PlayerEdits& e) { e.numbers[3] = "65536"; },
         "ODI Batting Best must be a whole number from 0 to 65535."},
        {"a sign", [](PlayerEdits& e) { e.numbers[9] = "-1"; },
         "ODI Bowling Best Runs must be a whole number from 0 to 255."},
        {"a plus", [](PlayerEdits& e) { e.numbers[8] = "+3"; },
         "ODI Bowling Best Wickets must be a whole number from 0 to 255."},
        {"a fraction", [](PlayerEdits& e) { e.numbers[7] = "12.5"; },
         "ODI Bowling Average must be a whole number from 0 to 255."},
        {"letters", [](PlayerEdits& e) { e.numbers[5] = "four"; },
         "Test Bowling Best Wickets must be a whole number from 0 to 255."},
        {"huge", [](PlayerEdits& e) { e.numbers[6] = "99999999999999999999"; },
         "Test Bowling Best Runs must be a whole number from 0 to 255."},
        {"no bowler type", [](PlayerEdits& e) { e.lists[4] = -1; }, "Choose an item in the Bowler Type list."},
        {"no special attribute", [](PlayerEdits& e) { e.lists[8] = -1; },
         "Choose an item in the Special Attribute list."},
        {"no arm", [](PlayerEdits& e) { e.lists[2] = -1; }, "Choose an item in the Arm list."},
        {"first field named",
         [](PlayerEdits& e) {
             // Three fields are bad at once, yet the single message names Text3, so Text3 is
             // reported ahead of Combo1 and Text10.
             e.numbers[9] = "x";
             e.lists[0] = -1;
             e.numbers[2] = "";
         },
         "ODI Batting Average must be a whole number from 0 to 255."},
        {"player of an earlier squad", [](PlayerEdits& e) { e.pickedInLoadedSquad = false; },
         "Click a player's name in the list before you update the player."},
    };
    // A captain elsewhere must not bring up the limit message for refused input either.
    load(TeamFileBuilder().special(9, 1));
    for (const auto& c : cases) {
        PlayerEdits edits = validEdits(4);
        // Choosing captain while record 9 holds one would exceed the limit; only the input message
        // may still come back.
        edits.lists[8] = 1;
        c.change(edits);
        const SaveResult result = savePlayer(file, edits);
        EXPECT_EQ(result.outcome, SaveResult::Outcome::Refused) << c.what;
        // A refused save leaves every byte as built, the valid fields of the record included.
        EXPECT_EQ(after(), before) << c.what;
        EXPECT_EQ(result.messages, QStringList{c.message}) << c.what;
    }
}

TEST_F(PlayerSaveTest, NoPlayerSelectedDoesNothingAtAll)
{
    load();
    // Player 0 means none picked. Text1 is empty, and no message comes back, so the missing
    // selection wins over the bad input.
    PlayerEdits edits = validEdits(0);
    edits.numbers[0] = "";
    const SaveResult result = savePlayer(file, edits);
    EXPECT_EQ(result.outcome, SaveResult::Outcome::NothingSelected);
    EXPECT_EQ(after(), before);
    EXPECT_TRUE(result.messages.isEmpty());
}

TEST_F(PlayerSaveTest, AFileReplacedSinceTheLoadIsNotWritten)
{
    load();
    // The file is replaced after the load through platform::writeFileReplacing; the open TeamFile
    // must then refuse to write.
    const QByteArray replacement = TeamFileBuilder().name(2, "Restored").bytes();
    ASSERT_TRUE(platform::writeFileReplacing(path, replacement));
    const SaveResult result = savePlayer(file, validEdits(2));
    EXPECT_EQ(result.outcome, SaveResult::Outcome::FileReplaced);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages[0].contains(" was replaced or removed since the squad was loaded"))
        << result.messages[0].toStdString();
    // The replacement stays exactly as written, record 2's name included.
    EXPECT_EQ(after(), replacement);
}

TEST_F(PlayerSaveTest, CaptainAndStarLimits)
{
    // Worded as the game's players know them, "Choosen" and the star message's trailing blank included.
    const QString captainMessage = "You Have Choosen More Than One Player as a Captain from Special Attribute, "
                                   "You Can only have one player as a Captain";
    const QString starMessage = "You Have Choosen More Than Two Player as a Star Player from Special Attribute, "
                                "You Can only have Two players as Star Players ";
    enum Message { None, CaptainMessage, StarMessage };
    const struct
    {
        const char* what;
        std::map<int, quint8> stored; // byte 40 of records
        int player;
        int choice;
        Message message;
    } cases[] = {
        {"first captain", {}, 6, Captain, None},
        {"second captain", {{2, Captain}}, 6, Captain, CaptainMessage},
        {"the captain saved again", {{6, Captain}}, 6, Captain, None},
        {"already two captains, other player", {{2, Captain}, {3, Captain}}, 6, NormalPlayer, CaptainMessage},
        {"one of two captains stands down", {{2, Captain}, {6, Captain}}, 6, NormalPlayer, None},
        {"third star", {{2, StarPlayer}, {3, StarPlayer}}, 6, StarPlayer, StarMessage},
        {"two stars, a captain is fine", {{2, StarPlayer}, {3, StarPlayer}}, 6, Captain, None},
        {"second star", {{2, StarPlayer}}, 6, StarPlayer, None},
        {"both over: captain message only",
         {{2, Captain}, {3, StarPlayer}, {4, StarPlayer}},
         6,
         Captain,
         CaptainMessage},
        {"both over with a star choice",
         {{2, Captain}, {3, Captain}, {4, StarPlayer}, {5, StarPlayer}},
         6,
         StarPlayer,
         CaptainMessage},
        {"other values count as neither", {{2, 3}, {3, 255}, {4, 77}}, 6, Captain, None},
        {"player 1", {}, 1, StarPlayer, None},
        {"player 20", {{1, Captain}}, 20, Captain, CaptainMessage},
        {"player 20 alone", {}, 20, Captain, None},
    };
    // At most one captain and two stars are allowed. The count covers the other records, record 1
    // and record 20 included, plus the new choice, so a player saved again as captain passes. Two
    // stored captains raise the message even for a Normal choice. When both limits are broken,
    // only the captain message comes back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TeamFileBuilder builder;
        builder.special(c.player, 7); // neither; shows whether the save wrote the byte
        // These come after the 7, so a case that lists the saved player itself overrides it.
        for (const auto& [k, value] : c.stored)
            builder.special(k, value);
        load(builder);

        PlayerEdits edits = validEdits(c.player);
        edits.lists[8] = c.choice;
        const SaveResult result = savePlayer(file, edits);

        const QStringList expected = c.message == CaptainMessage ? QStringList{captainMessage}
            : c.message == StarMessage                           ? QStringList{starMessage}
                                                                 : QStringList{};
        EXPECT_EQ(result.messages, expected);
        const qint64 special = recordOffset(c.player) + specialAttributeByte;
        const quint8 storedBefore = quint8(builder.bytes()[special]);
        // When a limit is broken, the byte keeps what was built: 7, or the value the case stored
        // for this player.
        EXPECT_EQ(quint8(after()[special]), c.message == None ? c.choice : storedBefore);
        EXPECT_EQ(result.specialAttributeWritten, c.message == None);
        // The rest of the record is written either way.
        QByteArray expectedFile = expectedAfterValidSave(c.player, false);
        // The special byte is taken from the file so that the comparison checks every other byte
        // of the save.
        expectedFile[special] = after()[special];
        EXPECT_EQ(after(), expectedFile);
    }
    // specialAttributeByte is 40: 130 + 40 = 170 for record 1, and 1346 + 40 = 1386 for record 20.
    EXPECT_EQ(recordOffset(1) + specialAttributeByte, 170);
    EXPECT_EQ(recordOffset(20) + specialAttributeByte, 1386);
}

TEST_F(PlayerSaveTest, FailedWriteIsReportedAndStopsTheSave)
{
    // A team file that is all hole, never written, needs room on the disk for its first write.
    const QString disk = dir.filePath("disk");
    // An 80k tmpfs gives a disk that really runs out of space; if it cannot be mounted, the helper
    // skips or fails the test.
    const testsupport::TmpfsMount mount(disk, "80k");
    if (!mount.mounted())
        return testsupport::skipOrFail(mount.reason());
    const QString sparse = disk + "/AUS.ctm";
    testsupport::writeFile(sparse, {});
    // Resizing gives a 1500-byte file with no blocks behind it, long enough to pass the length
    // check, so the first write needs new space.
    ASSERT_TRUE(QFile::resize(sparse, 1500));
    // With the disk full, the write into the hole fails for lack of space, and the system's error
    // text ends the message.
    mount.fill();
    TeamFile full;
    ASSERT_TRUE(full.open(sparse));
    const SaveResult result = savePlayer(full, validEdits(2));
    EXPECT_EQ(result.outcome, SaveResult::Outcome::Failed);
    EXPECT_EQ(result.messages,
              QStringList{"The player could not be saved to " + sparse + ": No space left on device."});
}

TEST_F(PlayerSaveTest, AFileCutShortSinceTheLoadIsNotWritten)
{
    const struct
    {
        qint64 length;
        int player;
    } cases[] = {{1409, 20}, {1340, 20}, {1340, 1}, {0, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes, player " << c.player);
        load();
        ASSERT_TRUE(QFile::resize(path, c.length));
        const SaveResult result = savePlayer(file, validEdits(c.player));
        EXPECT_EQ(result.outcome, SaveResult::Outcome::Failed);
        EXPECT_EQ(result.messages,
                  QStringList{QString("The team file %1 holds %2 bytes; a team file holds at least "
                                      "1410. The player was not saved.")
                                  .arg(path)
                                  .arg(c.length)});
        // The short file is neither written to nor padded back to full length.
        EXPECT_EQ(after(), before.left(c.length));
    }
}
