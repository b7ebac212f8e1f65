#pragma once

#include <Qt>

class QWidget;

namespace testsupport {

// Makes `window` the active window, as a user's click on its title does, so that keys reach it.
void activate(QWidget* window);

// Presses and releases `key` where a user's key goes: into an open list first, else into the control
// that has the focus, through the shortcuts of its window.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Presses Tab, as a user does, until `control` (or a part of it) has the focus in its active window;
// fails the test when a whole round of the window's controls never reaches it.
void tabTo(QWidget* control);

// Whether `control` or a part of it has the focus.
bool hasFocusIn(const QWidget* control);

} // namespace testsupport
