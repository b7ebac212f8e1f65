#pragma once

#include "suite/Programs.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace suite {

// Makes the program's first window and runs its start (Form_Load); the window may hide itself and
// show another in its place.
using FirstWindow = std::function<std::unique_ptr<QWidget>()>;

// The whole of a program's main(): the program's title for its message boxes, set before any window
// exists, the application, the first window, and the event loop until the program ends.
int run(int argc, char** argv, Program program, const FirstWindow& firstWindow);

// What run() sets before the first window; tests set it the same way.
void setCurrentProgram(Program program);

// Ends the program, the one way every program ends on purpose (an Exit button, the close box of a
// main window that ends its program, a set-up closed while the main window is hidden): each of its
// windows closes and the event loop stops.
void endProgram();

// Emits ended() each time endProgram() runs, so that a test sees the program end without an event
// loop to leave.
class ProgramEnd : public QObject
{
    Q_OBJECT

public:
    static ProgramEnd& instance();

signals:
    void ended();
};

} // namespace suite
