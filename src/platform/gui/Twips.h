#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Window places and sizes are kept in twips; the screen works at 15 twips to a pixel.
constexpr int twipsPerPixel = 15;

constexpr int twips(int t)
{
    return t / twipsPerPixel;
}

constexpr QPoint twipsPoint(int left, int top)
{
    return {twips(left), twips(top)};
}

constexpr QSize twipsSize(int width, int height)
{
    return {twips(width), twips(height)};
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// A place given in twips (left, top, width, height), in pixels.
constexpr QRect twipsRect(const QRect& place)
{
    return twipsRect(place.x(), place.y(), place.width(), place.height());
}

constexpr QSize twipsSize(const QSize& size)
{
    return twipsSize(size.width(), size.height());
}

} // namespace platform
