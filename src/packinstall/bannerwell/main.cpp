#include "packinstall/bannerwell/Form1.h"
#include "suite/ProgramRun.h"

int main(int argc, char** argv)
{
    return suite::run(argc, argv, suite::Program::Bannerwell, [] {
        // config.ini, the preset names and the shipped overlays belong beside the executable, whatever
        // folder it runs in.
        auto window = std::make_unique<bannerwell::Form1>();
        window->Form_Load();
        return window;
    });
}
