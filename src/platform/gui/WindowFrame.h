#pragma once

class QSize;
class QWidget;

namespace platform {

// A window frame with title, system menu, minimize and close buttons, and no maximize button.
void removeMaximizeButton(QWidget* window);

// A fixed single border: title, system menu and close button, no minimize or maximize button, and a
// client area of `size` that the user cannot change.
void setFixedSingleFrame(QWidget* window, const QSize& size);

} // namespace platform
