#pragma once

class QWidget;

namespace platform {

// A window frame with title, system menu, minimize and close buttons, and no maximize button.
void removeMaximizeButton(QWidget* window);

} // namespace platform
