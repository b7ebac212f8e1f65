#include "backfill/Form1.h"
#include "suite/ProgramRun.h"

#include <QDir>

int main(int argc, char** argv)
{
    return suite::run(argc, argv, suite::Program::Backfill, [] {
        // Path1.TXT and the backups lie in the folder the program runs in, which Tallybook shares.
        auto window = std::make_unique<backfill::Form1>(QDir::currentPath());
        window->Form_Load();
        return window;
    });
}
