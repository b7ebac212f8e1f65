/*
 * Makes the kit picture box and loads a folder's kit01.png into it, resizing the box to the
 * picture.
 */
#include "packinstall/liverybox/KitPicture.h"

#include "packinstall/liverybox/KitFolders.h"
#include "platform/core/Presence.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Twips.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

namespace liverybox {

QLabel* makeKitPictureBox(QWidget* parent, const QPoint& topLeft)
{
    auto* box = platform::makeControl<QLabel>(parent, QStringLiteral("Picture1"));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    // A QLabel paints its Window colour only with autoFillBackground on; this makes the box white.
    box->setAutoFillBackground(true);
    // The box is 1935 twips square until a picture is shown.
    box->setGeometry(QRect(topLeft, platform::twipsSize(1935, 1935)));
    return box;
}

bool showKitPicture(QLabel* box, const QString& folder)
{
    // The exact-spelling check comes first, so a kit01.PNG is refused even where the file system
    // would open it.
    if (!platform::isPresentExactly(folder, kitPictureName))
        return false;
    const QPixmap picture(QDir(folder).filePath(kitPictureName));
    if (picture.isNull())
        return false;
    box->setPixmap(picture);
    // The box takes the picture's size; the callers then grow their windows around it.
    box->resize(picture.size());
    return true;
}

} // namespace liverybox
