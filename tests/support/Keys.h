#pragma once

#include "support/Widgets.h"

#include <QStringList>
#include <Qt>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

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

// The object name of the control that has the focus, or of the control whose part has it (the edit field
// of a simple combo box); empty when nothing has it.
QString focusedControl();

// Activates `window` and presses Tab until the focus is back on the control it started on: the controls
// it visited, that first one first. Stops after `most` presses.
QStringList tabRound(QWidget* window, int most = 80);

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

// A key pressed on a control of a program's window, named by the control's object name, and what must
// follow in that program.
template <typename Program> struct KeyOnControl
{
    const char* control;
    Key key;
    std::function<void(const Program&)> expect;
};

// Presses each row's key on its control in a fresh `Program`, whose window `windowOf` gives.
template <typename Program, typename WindowOf>
void pressEachInAFreshWindow(std::initializer_list<KeyOnControl<Program>> presses, WindowOf windowOf)
{
    for (const KeyOnControl<Program>& press : presses) {
        SCOPED_TRACE(std::string(press.control) + ", " + press.key.name);
        Program program;
        QWidget* control = child<QWidget>(windowOf(program), QString::fromLatin1(press.control));
        ASSERT_NE(control, nullptr);
        pressKeyOn(control, press.key);
        press.expect(program);
    }
}

} // namespace testsupport
