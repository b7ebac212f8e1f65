/*
 * Checks the two ground pictures pixel by pixel: colours at chosen points, outlines where each
 * area ends, where the two side names lie, and that printCodes inks only inside each position's
 * square. fieldPicture and fieldMap are both 644 by 563 and match at every sampled point except
 * the outer field, which the map shows in a lighter green. Each sampled point is first asserted to
 * lie off every code's place widened by one pixel, so a printed code cannot be what the sample
 * sees.
 */
#include "plotmark/FieldPictures.h"
#include "plotmark/PositionTable.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace plotmark;

namespace {

// Exact RGB values, compared with ==, so any change of shade in the pictures fails these tests.
const QColor cream(242, 243, 227);
const QColor outerField(0, 140, 70);
const QColor lighterOuterField(0, 168, 84);
const QColor innerRing(0, 128, 0);
const QColor pitch(176, 162, 27);
const QColor bar(247, 3, 2);
const QColor words(219, 255, 194);

// Outline pixels vary in exact colour, so any pixel with all three channels below 100 counts as
// dark.
bool isDark(QColor colour)
{
    return colour.red() < 100 && colour.green() < 100 && colour.blue() < 100;
}

// The place is widened by one pixel on each side to cover the edges of a printed code.
bool onACodesPlace(QPoint point)
{
    for (const Position& position : positionTable()) {
        if (position.place().adjusted(-1, -1, 1, 1).contains(point))
            return true;
    }
    return false;
}

// The smallest rectangle holding every pixel of `colour`.
QRect extentOf(const QImage& image, QColor colour)
{
    // Starts null; OR-ing a null rectangle with a 1 by 1 rectangle gives that rectangle, so a
    // colour found nowhere leaves the result null.
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

} // namespace

TEST(GroundPictures, ShowEachElementInItsColour)
{
    // Both pictures must have this size before any of the coordinates below mean anything.
    ASSERT_EQ(fieldPicture().size(), QSize(644, 563));
    ASSERT_EQ(fieldMap().size(), QSize(644, 563));
    const struct
    {
        const char* what;
        QPoint point;
        QColor colour;
    } points[] = {
        {"background, top left", {3, 3}, cream},
        {"background, bottom right", {641, 560}, cream},
        {"background, right edge", {642, 270}, cream},
        {"background, below the field", {319, 550}, cream},
        {"inner ring", {200, 300}, innerRing},
        {"inner ring", {440, 230}, innerRing},
        {"pitch", {305, 250}, pitch},
        {"pitch", {318, 285}, pitch},
        {"upper bar", {330, 170}, bar},
        {"lower bar", {290, 378}, bar},
    };
    for (const auto& p : points) {
        // An assertion, not an expectation: a point on a code's place would make the colour check
        // below meaningless.
        ASSERT_FALSE(onACodesPlace(p.point)) << p.what;
        EXPECT_EQ(fieldPicture().pixelColor(p.point), p.colour) << p.what;
        EXPECT_EQ(fieldMap().pixelColor(p.point), p.colour) << p.what;
    }
    for (QPoint point : {QPoint(100, 420), QPoint(560, 200), QPoint(319, 40), QPoint(319, 500)}) {
        ASSERT_FALSE(onACodesPlace(point)) << point.x() << "," << point.y();
        EXPECT_EQ(fieldPicture().pixelColor(point), outerField) << point.x() << "," << point.y();
        // The same points are the darker outer green in the picture and the lighter one in the
        // map.
        EXPECT_EQ(fieldMap().pixelColor(point), lighterOuterField) << point.x() << "," << point.y();
    }
}

TEST(GroundPictures, ElementsEndWhereTheirOutlinesAre)
{
    // An outline pixel on the element's last row or column, and the colour just beyond it.
    const struct
    {
        const char* what;
        QPoint edge;
        QPoint beyond;
        QColor beyondColour;
    } edges[] = {
        {"outer field, left", {0, 271}, {}, {}},
        {"outer field, right", {638, 271}, {639, 271}, cream},
        {"outer field, top", {319, 1}, {319, 0}, cream},
        {"outer field, bottom", {320, 540}, {320, 541}, cream},
        {"inner ring, left", {144, 266}, {143, 266}, outerField},
        {"inner ring, right", {495, 266}, {496, 266}, outerField},
        {"inner ring, top", {319, 141}, {319, 140}, outerField},
        {"inner ring, bottom", {325, 390}, {325, 391}, outerField},
        {"pitch, left", {300, 250}, {299, 250}, innerRing},
        {"pitch, right", {323, 250}, {324, 250}, innerRing},
        {"pitch, top", {305, 236}, {305, 235}, innerRing},
        {"pitch, bottom", {305, 291}, {305, 292}, innerRing},
        {"upper bar, left", {271, 165}, {270, 165}, innerRing},
        {"upper bar, right", {351, 165}, {352, 165}, innerRing},
        {"lower bar, left", {278, 378}, {277, 378}, innerRing},
        {"lower bar, right", {360, 378}, {361, 378}, innerRing},
        {"lower bar, top", {290, 369}, {290, 368}, innerRing},
        {"cross axis", {100, 263}, {100, 262}, outerField},
        {"cross axis", {600, 263}, {600, 264}, outerField},
    };
    const QImage& picture = fieldPicture();
    for (const auto& e : edges) {
        EXPECT_TRUE(isDark(picture.pixelColor(e.edge))) << e.what;
        if (e.beyondColour.isValid()) {
            EXPECT_EQ(picture.pixelColor(e.beyond), e.beyondColour) << e.what;
        }
    }

    // The long axis leans from x 310 at the top of the field to x 315 at its bottom.
    const auto axisAt = [&picture](int y) {
        int darkest = -1;
        for (int x = 300; x <= 325; ++x) {
            if (darkest < 0 || picture.pixelColor(x, y).lightness() < picture.pixelColor(darkest, y).lightness())
                darkest = x;
        }
        return darkest;
    };
    // A tolerance of one pixel allows for how the lean is rounded on each row.
    EXPECT_NEAR(axisAt(10), 310, 1);
    EXPECT_NEAR(axisAt(120), 311, 1);
    EXPECT_NEAR(axisAt(450), 314, 1);
    EXPECT_NEAR(axisAt(530), 315, 1);
}

TEST(GroundPictures, TheSidesAreNamedInTheirPlaces)
{
    // The words' solid colour lies within the two places and reaches to their edges, give or take a
    // pixel of the letters' blended rims.
    const QImage& picture = fieldPicture();
    const struct
    {
        const char* what;
        QRect place;
        int left; // the half of the picture
    } sides[] = {
        {"OFF SIDE", QRect(QPoint(113, 395), QPoint(199, 408)), 0},
        {"LEG SIDE", QRect(QPoint(445, 394), QPoint(531, 407)), 322},
    };
    for (const auto& side : sides) {
        // Searching one 322-pixel half at a time, 644 being two halves, keeps the other side's
        // words out of the extent; the result is moved back into whole-picture coordinates.
        const QRect found = extentOf(picture.copy(side.left, 0, 322, 563), words).translated(side.left, 0);
        EXPECT_TRUE(side.place.contains(found)) << side.what;
        // Each edge of the words lies within one pixel of the place's edge.
        EXPECT_LE(found.left() - side.place.left(), 1) << side.what;
        EXPECT_LE(side.place.right() - found.right(), 1) << side.what;
        EXPECT_LE(found.top() - side.place.top(), 1) << side.what;
        EXPECT_LE(side.place.bottom() - found.bottom(), 1) << side.what;
    }
}

TEST(GroundPictures, TheMapPrintsEveryCodeOnItsMarkersSquareOnly)
{
    // A transparent start means any pixel printCodes touches has alpha above 0.
    QImage codes(groundPictureSize, QImage::Format_ARGB32);
    codes.fill(Qt::transparent);
    {
        // The painter must end before the image is read, so it lives only in this scope.
        QPainter painter(&codes);
        printCodes(painter);
    }
    for (const Position& position : positionTable()) {
        int inked = 0;
        const QRect square = position.place();
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x)
                inked += qAlpha(codes.pixel(x, y)) > 0;
        }
        // More than 20 inked pixels show that a code was printed on the square, not just a stray
        // dot.
        EXPECT_GT(inked, 20) << int(position.code);
    }
    for (int y = 0; y < codes.height(); ++y) {
        for (int x = 0; x < codes.width(); ++x) {
            if (qAlpha(codes.pixel(x, y)) == 0)
                continue;
            bool inASquare = false;
            for (const Position& position : positionTable())
                inASquare = inASquare || position.place().contains(x, y);
            EXPECT_TRUE(inASquare) << x << "," << y;
        }
    }
}
