#include "cardsetter/LineupBlock.h"
#include "support/TeamFileBuilder.h"

#include <gtest/gtest.h>

#include <set>

using cardsetter::Lineup;
using cardsetter::lineupPlaces;
using cardsetter::lineupTypes;

TEST(LineupBlock, EachTypeHasItsBattingAndBowlingBytes)
{
    const struct
    {
        const char* text;
        qint64 batting;
        qint64 bowling;
    } expected[] = {
        {"Test Line-Up 1", 28, 61}, {"Test Line-Up 2", 39, 67}, {"Test Line-Up 3", 50, 73},
        {"ODI Line-Up 1", 79, 112}, {"ODI Line-Up 2", 90, 118},
    };
    ASSERT_EQ(lineupTypes.size(), std::size(expected));
    for (size_t t = 0; t < lineupTypes.size(); ++t) {
        SCOPED_TRACE(expected[t].text);
        EXPECT_STREQ(lineupTypes[t].text, expected[t].text);
        EXPECT_EQ(lineupTypes[t].battingStart(), expected[t].batting);
        EXPECT_EQ(lineupTypes[t].bowlingStart(), expected[t].bowling);
        EXPECT_EQ(cardsetter::lineupTypeNamed(expected[t].text), &lineupTypes[t]);
    }
}

TEST(LineupBlock, TypesAreFoundByTheirExactText)
{
    for (const char* text : {"test line-up 1", "ODI Line-Up 3", "ODI Line-Up 1 ", ""})
        EXPECT_EQ(cardsetter::lineupTypeNamed(text), nullptr) << text;
}

TEST(LineupBlock, TheTypesShareNoByteAndLeaveTheThirdOdiOrdersAlone)
{
    std::set<qint64> used;
    for (const cardsetter::LineupType& type : lineupTypes) {
        for (int place = 0; place < lineupPlaces; ++place)
            EXPECT_TRUE(used.insert(type.placeOffset(place)).second) << type.text << " place " << place;
    }
    for (qint64 offset = 28; offset <= 129; ++offset) {
        const bool unmapped = (offset >= 101 && offset <= 111) || offset >= 124;
        EXPECT_EQ(used.count(offset), unmapped ? 0u : 1u) << offset;
    }
    EXPECT_EQ(*used.begin(), 28);
}

TEST(LineupBlock, WritingATypeSetsItsSeventeenBytesOnly)
{
    Lineup players;
    for (int place = 0; place < lineupPlaces; ++place)
        players[place] = quint8(19 - place);
    const QByteArray before = testsupport::TeamFileBuilder(1500).bytes();
    for (const cardsetter::LineupType& type : lineupTypes) {
        SCOPED_TRACE(type.text);
        QByteArray image = before;
        ASSERT_TRUE(cardsetter::writeLineup(image, type, players));
        QByteArray expected = before;
        for (int place = 0; place < lineupPlaces; ++place)
            expected[type.placeOffset(place)] = char(players[place]);
        EXPECT_EQ(image, expected);

        const cardsetter::StoredLineup read = cardsetter::readLineup(image, type);
        for (int place = 0; place < lineupPlaces; ++place)
            EXPECT_EQ(read[place], players[place]) << place;
    }
}

TEST(LineupBlock, AnImageThatEndsInsideATypeIsNotWritten)
{
    const cardsetter::LineupType& odi2 = lineupTypes[4];
    QByteArray image = testsupport::TeamFileBuilder(odi2.bowlingStart() + 5).bytes();
    const QByteArray before = image;
    EXPECT_FALSE(cardsetter::writeLineup(image, odi2, Lineup{}));
    EXPECT_EQ(image, before);

    // What lies inside is read; the places beyond the end hold nothing.
    const cardsetter::StoredLineup read = cardsetter::readLineup(image, odi2);
    for (int place = 0; place < lineupPlaces; ++place)
        EXPECT_EQ(read[place].has_value(), place < lineupPlaces - 1) << place;
}
