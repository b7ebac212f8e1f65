/*
 * Pins down the rules of plotmark's position table: how a code maps to a marker's name and
 * caption, where each marker sits, which codes have a place, and how typed text becomes a code and
 * a code becomes text. The whole table is walked through positionTable(), and single lookups go
 * through findPosition.
 */
#include "plotmark/PositionTable.h"
#include "plotmark/FieldPictures.h"
#include "support/Printers.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace plotmark;

// Codes whose two hex digits are both 0-9 are named by those digits read as a number, so 0x13 is
// Label13 and 0x01 is Label1, and only 0x00 keeps two zeros. Codes with a letter digit are
// numbered on from 60 in code order, so 0x0A is Label60, 0x0F is Label65 and 0x1A is Label66. The
// caption is both hex digits in upper case.
TEST(PositionTable, MarkersAreNamedAndCaptionedByTheDesignersRule)
{
    const struct
    {
        quint8 code;
        const char* name;
        const char* caption;
    } cases[] = {
        {0x00, "Label00", "00"}, {0x01, "Label1", "01"},  {0x07, "Label7", "07"},  {0x09, "Label9", "09"},
        {0x10, "Label10", "10"}, {0x13, "Label13", "13"}, {0x59, "Label59", "59"}, {0x0A, "Label60", "0A"},
        {0x0F, "Label65", "0F"}, {0x1A, "Label66", "1A"}, {0x2F, "Label77", "2F"}, {0x3A, "Label78", "3A"},
        {0x4A, "Label84", "4A"}, {0x4F, "Label89", "4F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(markerName(c.code), c.name) << int(c.code);
        EXPECT_EQ(markerCaption(c.code), c.caption) << int(c.code);
    }

    // The 90 markers are Label00 and Label1 to Label89, one each.
    QSet<QString> names;
    for (const Position& position : positionTable())
        names.insert(markerName(position.code));
    QSet<QString> expected{"Label00"};
    for (int n = 1; n <= 89; ++n)
        expected.insert(QString("Label%1").arg(n));
    EXPECT_EQ(names, expected);
}

// positionCount distinct places means no two codes share a square. Each square must also fit
// inside both the ground picture and the 656 x 546 view.
TEST(PositionTable, EveryPlaceIsItsOwnAndLiesWhollyOnTheGround)
{
    QSet<QPair<int, int>> places;
    const QRect ground(QPoint(0, 0), groundPictureSize);
    const QRect view(0, 0, 656, 546);
    for (const Position& position : positionTable()) {
        places.insert({position.left, position.top});
        EXPECT_EQ(position.left % 120, 0) << int(position.code);
        EXPECT_EQ(position.top % 120, 0) << int(position.code);
        EXPECT_TRUE(ground.contains(position.place())) << int(position.code);
        EXPECT_TRUE(view.contains(position.place())) << int(position.code);
    }
    EXPECT_EQ(places.size(), positionCount);
}

TEST(PositionTable, OnlyCodes00To59HaveAPlace)
{
    const struct
    {
        int value;
        QRect place; // empty: no place
    } cases[] = {
        {0x00, {312, 528, 17, 17}},
        {0x11, {0, 272, 17, 17}},
        {0x0A, {216, 328, 17, 17}},
        {0x4F, {280, 224, 17, 17}},
        {0x59, {240, 208, 17, 17}},
        {0x3D, {616, 328, 17, 17}},
        {0x5A, {}},
        {0xFF, {}},
        {0x100, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        // findPosition takes an int, so values outside a byte, such as -1 and 0x100, are tried too
        // and find nothing.
        const Position* position = findPosition(c.value);
        // A default QRect is null, so a row written with {} expects findPosition to return
        // nullptr.
        if (c.place.isNull()) {
            EXPECT_EQ(position, nullptr) << c.value;
            continue;
        }
        ASSERT_NE(position, nullptr) << c.value;
        EXPECT_EQ(position->code, c.value);
        EXPECT_EQ(position->place(), c.place) << c.value;
    }
}

// Only hex digits are accepted, with any number of leading zeros, up to FF. A sign, a space, a
// prefix or a third significant digit refuses the text, and so does the empty string.
TEST(PositionCode, TypedTextIsReadAsHexadecimalFrom0ToFF)
{
    const struct
    {
        const char* text;
        int code; // -1: refused
    } cases[] = {
        {"3A", 0x3A},   {"3a", 0x3A},  {"03A", 0x3A},
        {"003A", 0x3A}, {"0", 0},      {"000", 0},
        {"ff", 0xFF},   {"0FF", 0xFF}, {"000000000000000000026", 0x26},
        {"", -1},       {"-1", -1},    {"+1", -1},
        {" 3A", -1},    {"3A ", -1},   {"3 A", -1},
        {"3G", -1},     {"G", -1},     {"100", -1},
        {"FFF", -1},    {"0x3A", -1},  {"&H3A", -1},
    };
    for (const auto& c : cases) {
        const std::optional<quint8> code = parsePositionCode(QString::fromLatin1(c.text));
        EXPECT_EQ(code ? int(*code) : -1, c.code) << c.text;
    }
    // A full-width digit is refused as well, even though Unicode counts it as a digit.
    EXPECT_FALSE(parsePositionCode(QString::fromUtf8("\uFF13A"))); // a full-width digit
}

// markerCaption gives 0x0A as "0A", but this text drops the leading zero and gives "A".
TEST(PositionCode, IsShownInUpperCaseWithoutLeadingZeros)
{
    const struct
    {
        quint8 code;
        const char* text;
    } cases[] = {{0x00, "0"}, {0x05, "5"}, {0x0A, "A"}, {0x10, "10"}, {0x3A, "3A"}, {0xFF, "FF"}};
    for (const auto& c : cases)
        EXPECT_EQ(positionCodeText(c.code), c.text);
}
