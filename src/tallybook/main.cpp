#include "suite/ProgramRun.h"
#include "tallybook/Form1.h"

#include <QDir>

int main(int argc, char** argv)
{
    return suite::run(argc, argv, suite::Program::Tallybook, [] {
        // Path1.TXT and the team backups lie in the folder the program runs in, which Backfill shares.
        auto window = std::make_unique<tallybook::Form1>(QDir::currentPath());
        window->Form_Load();
        return window;
    });
}
