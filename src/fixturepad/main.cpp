/*
 * Runs Fixturepad through the suite's runner, with its single window made and shown at once.
 */
#include "fixturepad/Form1.h"
#include "suite/ProgramRun.h"

int main(int argc, char** argv)
{
    return suite::run(argc, argv, suite::Program::Fixturepad, [] {
        auto window = std::make_unique<fixturepad::Form1>();
        window->show();
        return window;
    });
}
