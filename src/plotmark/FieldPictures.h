#pragma once

#include <QFont>
#include <QImage>
#include <QSize>

class QPainter;

namespace plotmark {

// Both pictures show the ground from above at this size, unscaled from their window's top-left corner.
constexpr QSize groundPictureSize{644, 563};

// The ground without codes, on which the field view shows the fielders' markers. Drawn once.
const QImage& fieldPicture();

// The ground with every position's code printed on its place, from which the user reads the code to
// type into a fielder's box; its outer field is a lighter green. Drawn once.
const QImage& fieldMap();

// Prints the 90 codes, each inside the square of its marker, so that a marker shown on the field
// view covers the code the map prints there. The figures are a little narrower than the markers',
// so that the codes of neighbouring places, 16 pixels apart, stay apart.
void printCodes(QPainter& painter);

// The markers' font: 11 pixels (8.25 points on a 96 dpi screen), so
// that two bold digits fit a 17-pixel marker on any screen.
QFont markerFont();

} // namespace plotmark
