/*
 * Paints the two icons in code instead of loading images. drawnIcon runs a draw function once per
 * requested pixel size, each time onto a transparent pixmap, and collects the pixmaps in one
 * QIcon. Each draw function works in its own unit square, 48 units for the suite icon and 32 for
 * Fixturepad's, so the same shapes scale to every size.
 */
#include "platform/gui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace platform {

namespace {

// Draws `draw` in a square of `units` units onto a transparent image of each size.
QIcon drawnIcon(std::initializer_list<int> sizes, qreal units, const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaling by size / units maps the unit square onto the pixmap; for the suite icon at 32
        // pixels that is 32 / 48, two thirds of a pixel per unit.
        painter.scale(size / units, size / units);
        draw(painter);
        // The painter must end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void drawStumpsAndBall(QPainter& p)
{
    const QColor wood(0xE8, 0xC7, 0x7A);
    const QColor outline(0x5A, 0x3A, 0x12);

    p.setPen(QPen(outline, 1.2));
    p.setBrush(wood);
    // Three stumps 6 units wide whose left edges lie 9 units apart, from y 10 down to y 44.
    for (const qreal x : {9.0, 18.0, 27.0})
        p.drawRoundedRect(QRectF(x, 10, 6, 34), 2, 2);
    // Two bails lie across the stump tops and meet at x 21.
    p.drawRoundedRect(QRectF(8, 6, 13, 3), 1.5, 1.5);
    p.drawRoundedRect(QRectF(21, 6, 13, 3), 1.5, 1.5);

    const QRectF ball(25, 25, 20, 20);
    // The gradient's centre sits 4 units up and left of the ball's centre (35, 35), so the ball is
    // brightest toward its top left.
    QRadialGradient shine(ball.center() - QPointF(4, 4), 14);
    shine.setColorAt(0, QColor(0xE8, 0x3A, 0x2A));
    shine.setColorAt(1, QColor(0x8E, 0x10, 0x0C));
    p.setPen(QPen(QColor(0x4A, 0x08, 0x06), 1.2));
    p.setBrush(shine);
    p.drawEllipse(ball);

    // The seam runs across the ball as a slight curve.
    QPainterPath seam(QPointF(29, 28.5));
    seam.cubicTo(QPointF(34, 34), QPointF(36, 36), QPointF(41.5, 41));
    // The brush is cleared so that the open seam path is only stroked, not filled.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xFF, 0xF4, 0xE0), 1.6));
    p.drawPath(seam);
}

void drawPitchUnderSun(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9C, 0xD3, 0xF2));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);

    p.setBrush(QColor(0x3E, 0x9B, 0x3A));
    // The grass covers the sky square from y 17 down, leaving its upper half as sky.
    p.drawRect(QRectF(1, 17, 30, 14));

    QPolygonF pitch;
    // The strip is 6 units wide at y 17 and widens to 14 at y 31.
    pitch << QPointF(13, 17) << QPointF(19, 17) << QPointF(23, 31) << QPointF(9, 31);
    p.setBrush(QColor(0xD8, 0xBE, 0x84));
    p.drawPolygon(pitch);

    p.setBrush(QColor(0xFF, 0xC8, 0x1E));
    p.setPen(QPen(QColor(0xE0, 0x8A, 0x00), 1));
    p.drawEllipse(QPointF(23, 9), 5, 5);
}

} // namespace

QIcon suiteIcon()
{
    return drawnIcon({32, 48}, 48, drawStumpsAndBall);
}

QIcon fixturepadIcon()
{
    return drawnIcon({16, 32}, 32, drawPitchUnderSun);
}

} // namespace platform
