#include "packinstall/liverybox/Form1.h"
#include "suite/ProgramRun.h"

int main(int argc, char** argv)
{
    return suite::run(argc, argv, suite::Program::Liverybox, [] {
        // config.ini, the lock and the kit previews belong beside the executable, whatever folder it runs in.
        auto window = std::make_unique<liverybox::Form1>();
        window->Form_Load();
        return window;
    });
}
