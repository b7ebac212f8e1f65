#include "platform/gui/WindowFrame.h"

#include <QWidget>

namespace platform {

void removeMaximizeButton(QWidget* window)
{
    // Clearing one hint alone does nothing while the frame still uses the platform's default set.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void setFixedSingleFrame(QWidget* window, const QSize& size)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    window->setFixedSize(size);
}

} // namespace platform
