/*
 * Saves optional screenshots and drives the application's event loop through scripted steps. Each
 * step is queued by a zero timer only after the one before it has run. An event filter notes a
 * quit request, and a 30 s timer ends a loop that never ends by itself.
 */
#include "support/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace testsupport {

void saveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("SUITE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + ".png"));
}

namespace {

// Sees the application asked to quit, which may come before the loop gets back to ending.
class QuitWatch : public QObject
{
public:
    QuitWatch() { qApp->installEventFilter(this); }
    bool asked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once seen, a quit stays noted. Returning false lets qApp still receive the event.
        asked = asked || (watched == qApp && event->type() == QEvent::Quit);
        return false;
    }
};

} // namespace

bool runUntilTheProgramEnds(const std::vector<std::function<void()>>& steps)
{
    size_t ran = 0;
    // Neither the timers nor the watch outlive this loop.
    QuitWatch quit;
    // The copies queued in timers capture these locals by reference, and the locals live until
    // exec returns. Once a quit is asked, no further step runs, so ran counts only the steps that
    // ran.
    std::function<void()> next = [&] {
        if (quit.asked)
            return;
        steps[ran++]();
        if (ran < steps.size())
            QTimer::singleShot(0, &quit, next);
    };
    if (!steps.empty())
        QTimer::singleShot(0, &quit, next);
    // Tied to quit, this timer dies with the function and cannot fire into a later test. exit(1)
    // makes result non-zero.
    QTimer::singleShot(30000, &quit, [] { QCoreApplication::exit(1); });
    const int result = QApplication::exec();
    EXPECT_EQ(ran, steps.size()) << "the program ended after step " << ran;
    EXPECT_EQ(result, 0) << "the program still ran 30 s after its last step";
    return ran == steps.size() && result == 0;
}

} // namespace testsupport
