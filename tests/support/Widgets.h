#pragma once

#include "platform/core/ApplicationTitle.h"
#include "suite/ProgramRun.h"
#include "support/Printers.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testsupport {

// The child named `name`, failing the test when there is none.
template <typename T> T* child(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no " << name.toStdString();
    return found;
}

// Saves a picture of the window to $SUITE_SCREENSHOTS/<name>.png when that variable names a folder,
// so that a developer can look at what the tests drive.
void saveScreenshot(QWidget* window, const QString& name);

// The program whose title untitled message boxes carry, for as long as the object lives.
class CurrentProgram
{
public:
    explicit CurrentProgram(suite::Program program) { suite::setCurrentProgram(program); }
    ~CurrentProgram() { platform::setApplicationTitle({}); }
    CurrentProgram(const CurrentProgram&) = delete;
    CurrentProgram& operator=(const CurrentProgram&) = delete;
};

// Runs the application's event loop, as a program's main() does, with each of `steps` run in a turn of
// its own, one after another, as a user's actions come; returns once the loop has ended. True when the
// program ended it after the last step; false, failing the test, when it ended before (the steps left
// over never run) or still ran 30 s after. Qt tells that the last window has closed
// (lastWindowClosed) only inside this loop.
bool runUntilTheProgramEnds(const std::vector<std::function<void()>>& steps);

} // namespace testsupport
