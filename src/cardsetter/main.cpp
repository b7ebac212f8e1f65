#include "cardsetter/frmEditor.h"
#include "suite/ProgramRun.h"

#include <QDir>

int main(int argc, char** argv)
{
    return suite::run(argc, argv, suite::Program::Cardsetter, [] {
        // The folder picker starts where the program was started.
        auto window = std::make_unique<cardsetter::frmEditor>(QDir::currentPath());
        window->Form_Load();
        return window;
    });
}
