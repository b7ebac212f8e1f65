/*
 * Draws the field picture in code at groundPictureSize. drawGround paints the ovals, pitch, axes,
 * bars and side words from fixed pixel extents. fieldPicture and fieldMap cache two versions of
 * it: the map has a lighter outer field and every position's code printed over it. printCodes
 * colours each code by the parts of the ground its square touches, so it relies on the same
 * extents that drew them.
 */
#include "plotmark/FieldPictures.h"

#include "platform/gui/Fonts.h"
#include "plotmark/PositionTable.h"

#include <QPainter>
#include <QPainterPath>

namespace plotmark {

namespace {

// Extents are whole pixels, first and last included.
struct Extent
{
    // All four are inclusive pixel coordinates, so a width is right - left + 1.
    int left, top, right, bottom;

    // QRect's two-corner constructor keeps both corners inside, which matches the inclusive
    // extents: pitch.rect() is 24 by 56 pixels.
    QRect rect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
    // The rectangle whose one-pixel outline runs along the extent's outer pixels.
    QRectF outline() const { return QRectF(left + 0.5, top + 0.5, right - left, bottom - top); }
};

const QColor background(242, 243, 227);
const QColor outline(24, 32, 24);
const QColor outerField(0, 140, 70);
const QColor lighterOuterField(0, 168, 84);
const QColor innerRing(0, 128, 0);
const QColor pitchColour(176, 162, 27);
const QColor barColour(247, 3, 2);
const QColor wordColour(219, 255, 194);

constexpr Extent outerOval{0, 1, 638, 540};
constexpr Extent innerOval{144, 141, 495, 390};
constexpr Extent pitch{300, 236, 323, 291};
constexpr Extent upperBar{271, 151, 351, 176};
constexpr Extent lowerBar{278, 369, 360, 387};
constexpr Extent offSideWords{113, 395, 199, 408};
constexpr Extent legSideWords{445, 394, 531, 407};
// The long axis is slightly slanted, running from x 310 at the top of the outer oval to x 315 at
// its bottom.
constexpr int longAxisTopX = 310;
constexpr int longAxisBottomX = 315;
constexpr int crossAxisY = 263;

// Bold capitals stretched to fill their extent exactly.
void drawWords(QPainter& painter, const QString& words, const Extent& extent)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(40);
    // The words are laid out once as a 40-pixel path. Their bounding box is then mapped onto the
    // extent, so width and height stretch separately; "OFF SIDE" ends up 87 by 14 pixels.
    QPainterPath path;
    path.addText(0, 0, font, words);
    const QRectF from = path.boundingRect();
    const QRectF to(extent.left, extent.top, extent.right - extent.left + 1, extent.bottom - extent.top + 1);
    QTransform fit;
    // Read from the last step back: move the text's box to the origin, scale it to the extent's
    // size, then move it onto the extent's corner.
    fit.translate(to.left(), to.top());
    fit.scale(to.width() / from.width(), to.height() / from.height());
    fit.translate(-from.left(), -from.top());
    painter.fillPath(fit.map(path), wordColour);
}

QImage drawGround(const QColor& outerFieldColour)
{
    // RGB32 has no alpha, so everything outside the outer oval is the background colour.
    QImage image(groundPictureSize, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1));
    const auto fill = [&painter](const QColor& colour) { painter.setBrush(colour); };

    fill(outerFieldColour);
    // Each shape covers the ones drawn before it, so the order decides what stays visible: the
    // axes cross the pitch, and the bars are painted over the long axis.
    painter.drawEllipse(outerOval.outline());
    fill(innerRing);
    painter.drawEllipse(innerOval.outline());
    fill(pitchColour);
    painter.drawRect(pitch.outline());
    // The axes cross on the pitch; the bars lie across the long one.
    painter.drawLine(QPointF(longAxisTopX + 0.5, outerOval.top + 0.5),
                     QPointF(longAxisBottomX + 0.5, outerOval.bottom + 0.5));
    // The half-pixel offsets put one-pixel lines on pixel centres, as outline() does for shapes.
    painter.drawLine(QPointF(outerOval.left + 0.5, crossAxisY + 0.5), QPointF(outerOval.right + 0.5, crossAxisY + 0.5));
    fill(barColour);
    painter.drawRect(upperBar.outline());
    painter.drawRect(lowerBar.outline());

    drawWords(painter, QStringLiteral("OFF SIDE"), offSideWords);
    drawWords(painter, QStringLiteral("LEG SIDE"), legSideWords);
    return image;
}

// Pale on the green; on the pitch and the red bars, where pale green would drown, yellow; elsewhere
// inside the inner ring, cyan.
QColor codeColour(const Position& position)
{
    const QRect square = position.place();
    // A square that touches the pitch or either bar at any pixel gets yellow, even when its centre
    // lies elsewhere.
    if (square.intersects(pitch.rect()) || square.intersects(upperBar.rect()) || square.intersects(lowerBar.rect()))
        return QColor(255, 255, 120);
    const QPointF centre = QRectF(square).center();
    const QRectF ring = innerOval.outline();
    // dx and dy measure the centre against the inner oval's half-widths, so dx² + dy² < 1 means
    // the centre is inside it. A centre on the ring's right edge, x 495.5, gives dx = 1 and counts
    // as outside.
    const double dx = (centre.x() - ring.center().x()) / (ring.width() / 2);
    const double dy = (centre.y() - ring.center().y()) / (ring.height() / 2);
    if (dx * dx + dy * dy < 1)
        return QColor(150, 255, 255);
    return QColor(226, 255, 214);
}

} // namespace

QFont markerFont()
{
    QFont font = platform::designFont(QFont(), QStringLiteral("MS Sans Serif"), 8.25, true);
    // Setting the size in pixels replaces the point size, so markers stay 11 pixels high whatever
    // the screen resolution.
    font.setPixelSize(11);
    return font;
}

void printCodes(QPainter& painter)
{
    QFont font = markerFont();
    // The narrowing is made on a copy, so markerFont's other users keep normal width.
    font.setStretch(QFont::SemiCondensed);
    painter.setFont(font);
    for (const Position& position : positionTable()) {
        painter.setPen(codeColour(position));
        // Each code is centred in the square its position occupies.
        painter.drawText(position.place(), Qt::AlignCenter, markerCaption(position.code));
    }
}

const QImage& fieldPicture()
{
    // A function-local static is built on the first call, once even across threads, and lives for
    // the rest of the program.
    static const QImage picture = drawGround(outerField);
    return picture;
}

const QImage& fieldMap()
{
    // Built once, like the picture, then shared by reference.
    static const QImage map = [] {
        QImage image = drawGround(lighterOuterField);
        QPainter painter(&image);
        printCodes(painter);
        return image;
    }();
    return map;
}

} // namespace plotmark
