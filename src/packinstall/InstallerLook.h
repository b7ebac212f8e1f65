#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QSize;
class QWidget;

namespace packinstall {

// The look the installers' windows share: an orange window with a banner across its top and a picture
// of a ground at its foot, and white bold captions on a slightly different orange.

void setInstallerBackground(QWidget* window);

// The bold face of `family` at `pointSize`, the one weight the installers' captions use.
QFont boldFont(const QString& family, qreal pointSize);

// White bold text on the captions' orange, in `family` at `pointSize`.
void setCaptionLook(QLabel* label, const QString& family, qreal pointSize);

// The banner: the suite's stumps and ball beside the program's name and a line under it.
QPixmap bannerPicture(const QSize& size, const QString& name, const QString& line);

// The foot picture: a mown outfield with the pitch and its stumps.
QPixmap groundPicture(const QSize& size);

// A label named `name` showing `picture`, sized to it, at `topLeft` (pixels).
QLabel* makePicture(QWidget* parent, const QString& name, const QPixmap& picture, const QPoint& topLeft);

} // namespace packinstall
