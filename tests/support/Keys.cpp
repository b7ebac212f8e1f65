#include "support/Keys.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

void activate(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    // The platform may still hold an earlier activation, of a window hidden since, that the widgets have
    // not taken up: the keys go where the widgets' active window is.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); })) << window->objectName().toStdString();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Without a receiver QTest sends the key where the keyboard's would go: an open popup's focus, else
    // the focused control.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

bool hasFocusIn(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

QString focusedControl()
{
    const QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return {};
    while (focused->parentWidget() && focused->parentWidget()->focusProxy() == focused)
        focused = focused->parentWidget();
    return focused->objectName();
}

QStringList tabRound(QWidget* window, int most)
{
    activate(window);
    QStringList visited;
    if (::testing::Test::HasFatalFailure())
        return visited;
    const QWidget* first = QApplication::focusWidget();
    visited.append(focusedControl());
    for (int presses = 0; presses < most; ++presses) {
        pressKey(Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        visited.append(focusedControl());
    }
    return visited;
}

void tabTo(QWidget* control)
{
    activate(control->window());
    if (::testing::Test::HasFatalFailure())
        return;
    const QWidget* first = QApplication::focusWidget();
    for (int presses = 0; presses < 200; ++presses) {
        if (hasFocusIn(control))
            return;
        pressKey(Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    if (!hasFocusIn(control))
        ADD_FAILURE() << "Tab never reaches " << control->objectName().toStdString();
}

void pressKeyOn(QWidget* control, const Key& key)
{
    auto* button = qobject_cast<QPushButton*>(control);
    std::optional<QSignalSpy> pressed;
    if (button)
        pressed.emplace(button, &QPushButton::clicked);
    tabTo(control);
    if (!hasFocusIn(control))
        return;
    pressKey(key.key, key.modifiers);
    if (pressed) {
        EXPECT_EQ(pressed->count(), 1) << "presses of " << button->objectName().toStdString() << " by " << key.name;
    }
}

} // namespace testsupport
