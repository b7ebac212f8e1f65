#pragma once

#include <QString>

class QLabel;
class QPoint;
class QWidget;

namespace liverybox {

// Picture1 of the team and install windows: a white box at `topLeft` that takes the size of the kit
// picture it shows.
QLabel* makeKitPictureBox(QWidget* parent, const QPoint& topLeft);

// Shows the kit01.png of `folder` in `box`. False, with the box as it was, when the folder holds no
// file spelt exactly so, or when it cannot be read as a picture.
bool showKitPicture(QLabel* box, const QString& folder);

} // namespace liverybox
