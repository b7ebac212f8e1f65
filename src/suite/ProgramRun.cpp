#include "suite/ProgramRun.h"

#include "platform/core/ApplicationTitle.h"

#include <QApplication>
#include <QWidget>

namespace suite {

namespace {
// A program can end during its start, before there is an event loop to leave.
bool endedBeforeLoop = false;
} // namespace

int run(int argc, char** argv, Program program, const FirstWindow& firstWindow)
{
    setCurrentProgram(program);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(programInfo(program).executable));
    const std::unique_ptr<QWidget> window = firstWindow();
    if (endedBeforeLoop)
        return 0;
    return QApplication::exec();
}

void setCurrentProgram(Program program)
{
    platform::setApplicationTitle(programInfo(program).title);
}

void endProgram()
{
    // Closing a main window may itself end the program; one end is enough.
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
    ending = false;
    emit ProgramEnd::instance().ended();
    endedBeforeLoop = true;
    QCoreApplication::quit();
}

ProgramEnd& ProgramEnd::instance()
{
    static ProgramEnd end;
    return end;
}

} // namespace suite
