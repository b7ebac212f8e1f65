/*
 * The base of both ground windows: it sets the name, caption, icon and a Midlight window colour,
 * and on every paint draws its picture unscaled at the client origin, beneath the child controls.
 */
#include "plotmark/GroundWindow.h"

#include "platform/gui/Icons.h"
#include "platform/gui/WindowFrame.h"

#include <QPainter>

namespace plotmark {

GroundWindow::GroundWindow(const QString& name, const QString& caption, const QImage& picture)
    : m_picture(QPixmap::fromImage(picture))
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowIcon(platform::suiteIcon());
    platform::removeMaximizeButton(this);
    QPalette look = palette();
    look.setColor(QPalette::Window, look.color(QPalette::Midlight));
    setPalette(look);
}

void GroundWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}

} // namespace plotmark
