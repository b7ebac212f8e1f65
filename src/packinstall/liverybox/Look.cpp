/*
 * Gives each Liverybox window its caption, icon, background and a banner label named Image1, and
 * redraws that banner when the window's width changes.
 */
#include "packinstall/liverybox/Look.h"

#include "packinstall/InstallerLook.h"
#include "platform/gui/Icons.h"
#include "platform/gui/Twips.h"

#include <QLabel>
#include <QWidget>

namespace liverybox {

namespace {

// The height is fixed at bannerHeight twips; only the width follows the window.
QPixmap banner(int width)
{
    return packinstall::bannerPicture(QSize(width, platform::twips(bannerHeight)), QStringLiteral("Liverybox"),
                                      QStringLiteral("Kit packs for Wicketfall"));
}

} // namespace

void setLiveryboxLook(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("Liverybox 2.0"));
    window->setWindowIcon(platform::suiteIcon());
    packinstall::setInstallerBackground(window);
    // The banner takes the window's width at this call, so each window sets its size before
    // calling here.
    packinstall::makePicture(window, QStringLiteral("Image1"), banner(window->width()), {0, 0});
}

void fitBanner(QWidget* window)
{
    auto* image1 = window->findChild<QLabel*>(QStringLiteral("Image1"), Qt::FindDirectChildrenOnly);
    // No banner, or one already at the window's width, means nothing to redraw; only direct
    // children are searched.
    if (!image1 || image1->width() == window->width())
        return;
    const QPixmap picture = banner(window->width());
    image1->setPixmap(picture);
    image1->resize(picture.size());
}

} // namespace liverybox
