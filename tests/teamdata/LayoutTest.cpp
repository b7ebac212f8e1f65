/*
 * Checks the byte layout team files are read with: where each player record starts, the order of
 * the attribute lists, how a two-byte best score is decoded and which record byte feeds each
 * field. TeamFile is also checked to read names from a built file and to leave a missing file
 * uncreated.
 */
#include "support/TeamFileBuilder.h"
#include "teamdata/TeamFile.h"
#include "teamdata/TeamFileLayout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace teamdata;

TEST(Layout, RecordOffsets)
{
    // Records are 64 bytes apart from byte 130, so record 20 starts at 130 + 19 × 64 = 1346 and
    // ends at 1410, the shortest whole file.
    EXPECT_EQ(recordOffset(1), 130);
    EXPECT_EQ(recordOffset(2), 194);
    EXPECT_EQ(recordOffset(20), 1346);
    EXPECT_EQ(minimumFileLength, 1410);
}

TEST(Layout, AttributeListsInStoredOrder)
{
    EXPECT_EQ(attributeList(5).items.size(), 10);
    EXPECT_EQ(attributeList(5).items.last(), "Right arm fast");
    EXPECT_EQ(attributeList(1).items.indexOf("Gully"), 5);
    EXPECT_EQ(attributeList(6).items.indexOf("Left Handed"), 1);
    EXPECT_EQ(attributeList(9).items, QStringList({"Normal Player", "Captain", "Star Player"}));
    EXPECT_EQ(attributeList(7).caption, QString("Bating Position"));
}

TEST(Layout, BestScoreReadsLowByteFirstAndHighByte0x80AsZero)
{
    const struct
    {
        quint8 low, high;
        int shown;
    } cases[] = {
        {0x2C, 0x01, 300},   {0x05, 0x01, 261},   {0x0A, 0x1A, 6666}, {0x64, 0x80, 100},
        {0x64, 0x81, 33124}, {0xFF, 0xFF, 65535}, {0, 0, 0},
    };
    // The value is low + 256 × high, so 0x2C, 0x01 gives 44 + 256 = 300. Only a high byte of
    // exactly 0x80 counts as zero: 0x64, 0x80 gives 100, but 0x64, 0x81 gives 100 + 129 × 256 =
    // 33124.
    for (const auto& c : cases)
        EXPECT_EQ(decodeBestScore(c.low, c.high), c.shown) << int(c.low) << "," << int(c.high);
}

TEST(Layout, RecordOneSwapsTheOdiBestBowlingPair)
{
    QByteArray record(64, '\0');
    // Bytes 32 and 36 differ so that a swap shows: record 1 reads wickets from 32 and runs from
    // 36, while record 2 does the reverse.
    record[32] = 5;
    record[36] = 40;
    const PlayerFields first = decodePlayerFields(record, 1);
    EXPECT_EQ(first.numbers[8], 5);  // Text9, ODI best wickets
    EXPECT_EQ(first.numbers[9], 40); // Text10, ODI best runs
    const PlayerFields second = decodePlayerFields(record, 2);
    EXPECT_EQ(second.numbers[8], 40);
    EXPECT_EQ(second.numbers[9], 5);
}

TEST(Layout, FieldsComeFromTheirOwnBytes)
{
    QByteArray record(64, '\0');
    record[18] = char(255); // Text1
    record[16] = 0x2C;      // Text2 = 300
    record[17] = 0x01;
    record[37] = 9; // Combo5
    record[40] = 2; // Combo9
    record[39] = 3; // Combo11: outside its list, kept as the raw code
    const PlayerFields fields = decodePlayerFields(record, 7);
    EXPECT_EQ(fields.numbers[0], 255);
    EXPECT_EQ(fields.numbers[1], 300);
    EXPECT_EQ(fields.codes[4], 9);
    EXPECT_EQ(fields.codes[8], 2);
    EXPECT_EQ(fields.codes[10], 3);
}

TEST(TeamFile, ReadsPlayerNamesAndNeverCreatesAFile)
{
    QTemporaryDir dir;
    const QString path = testsupport::TeamFileBuilder().name(3, "Ramesh").writeTo(dir.filePath("AUS.ctm"));
    TeamFile file;
    ASSERT_TRUE(file.open(path));
    EXPECT_EQ(file.playerName(3), "Ramesh");
    EXPECT_EQ(file.playerName(20), "Player 20");

    TeamFile missing;
    // Opening a missing file fails and leaves no empty file behind.
    EXPECT_FALSE(missing.open(dir.filePath("NZL.ctm")));
    EXPECT_FALSE(QFile::exists(dir.filePath("NZL.ctm")));
}
