/*
 * Starts Plotmark through the suite's run, with the shown editor as its first window.
 */
#include "plotmark/Form1.h"
#include "suite/ProgramRun.h"

int main(int argc, char** argv)
{
    return suite::run(argc, argv, suite::Program::Plotmark, [] {
        auto window = std::make_unique<plotmark::Form1>();
        window->show();
        return window;
    });
}
