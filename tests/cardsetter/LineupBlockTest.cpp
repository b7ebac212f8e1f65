/*
 * Checks the cardsetter line-up table and its byte routines against the offsets in LineupBytes.h:
 * each type's text, its batting and bowling starts, and lookup by text. It also checks that
 * writeLineup sets only a type's seventeen bytes, that readLineup reads them back, and that an
 * image ending inside a type is neither written nor read past its end.
 */
#include "LineupBytes.h"

#include "cardsetter/LineupBlock.h"
#include "support/TeamFileBuilder.h"

#include <gtest/gtest.h>

using cardsetter::Lineup;
using cardsetter::lineupPlaces;
using cardsetter::lineupTypes;
using cardsettertest::placeByte;
using cardsettertest::storedTypes;
using cardsettertest::typeCount;

TEST(LineupBlock, EachTypeHasItsBattingAndBowlingBytes)
{
    ASSERT_EQ(int(lineupTypes.size()), typeCount);
    for (int t = 0; t < typeCount; ++t) {
        SCOPED_TRACE(storedTypes[t].text);
        EXPECT_STREQ(lineupTypes[t].text, storedTypes[t].text);
        EXPECT_EQ(lineupTypes[t].battingStart(), storedTypes[t].batting);
        EXPECT_EQ(lineupTypes[t].bowlingStart(), storedTypes[t].bowling);
        EXPECT_EQ(cardsetter::lineupTypeNamed(storedTypes[t].text), &lineupTypes[t]);
    }
}

TEST(LineupBlock, TypesAreFoundByTheirExactText)
{
    // Lookup fails on a wrong case, on a type that does not exist, on a trailing blank, and on
    // empty text.
    for (const char* text : {"test line-up 1", "ODI Line-Up 3", "ODI Line-Up 1 ", ""})
        EXPECT_EQ(cardsetter::lineupTypeNamed(text), nullptr) << text;
}

// Each type's seventeen bytes, in place order, and no other: the types share none, and the bytes of
// the ODI group's third orders (101-111, 124-129) belong to none.
TEST(LineupBlock, WritingATypeSetsItsSeventeenBytesOnly)
{
    Lineup players;
    for (int place = 0; place < lineupPlaces; ++place)
        players[place] = quint8(19 - place);
    const QByteArray before = testsupport::TeamFileBuilder(1500).bytes();
    for (int t = 0; t < typeCount; ++t) {
        SCOPED_TRACE(storedTypes[t].text);
        QByteArray image = before;
        // Each type is written into its own copy of the same blank image, so one type's bytes
        // cannot hide another's.
        ASSERT_TRUE(cardsetter::writeLineup(image, lineupTypes[t], players));
        QByteArray expected = before;
        for (int place = 0; place < lineupPlaces; ++place)
            expected[placeByte(t, place)] = char(players[place]);
        EXPECT_EQ(image, expected);

        const cardsetter::StoredLineup read = cardsetter::readLineup(image, lineupTypes[t]);
        for (int place = 0; place < lineupPlaces; ++place)
            EXPECT_EQ(read[place], players[place]) << place;
    }
}

TEST(LineupBlock, AnImageThatEndsInsideATypeIsNotWritten)
{
    // Five of "ODI Line-Up 2"'s six bowling places, bytes 118-122.
    QByteArray image = testsupport::TeamFileBuilder(123).bytes();
    const QByteArray before = image;
    // A write that would not fit returns false and leaves the image as it was.
    EXPECT_FALSE(cardsetter::writeLineup(image, lineupTypes[4], Lineup{}));
    EXPECT_EQ(image, before);

    // What lies inside is read; the places beyond the end hold nothing.
    const cardsetter::StoredLineup read = cardsetter::readLineup(image, lineupTypes[4]);
    for (int place = 0; place < lineupPlaces; ++place)
        EXPECT_EQ(read[place].has_value(), place < lineupPlaces - 1) << place;
}
