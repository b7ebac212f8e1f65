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

// A key as a user presses it, named for a test's trace.
struct Key
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
inline constexpr Key returnKey{"Return", Qt::Key_Return, Qt::NoModifier};
inline constexpr Key keypadEnter{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier};

// Tabs to `control` and presses `key` there, as a user does. A push button must be pressed exactly once
// by it, else the test fails.
void pressKeyOn(QWidget* control, const Key& key);

} // namespace testsupport
