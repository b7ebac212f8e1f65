// Holds a program's single-instance lock as another process would: takes it, says "held" (or
// "refused") on its output, and keeps it until its input closes or it is killed.
#include "platform/core/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    platform::SingleInstance instance;
    const bool held = instance.acquire(args[1], args[2]);
    std::puts(held ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) { }
    return held ? 0 : 1;
}
