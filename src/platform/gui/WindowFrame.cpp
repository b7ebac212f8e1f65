#include "platform/gui/WindowFrame.h"

#include <QWidget>

namespace platform {

void removeMaximizeButton(QWidget* window)
{
    // Clearing one hint alone does nothing while the frame still uses the platform's default set.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

} // namespace platform
