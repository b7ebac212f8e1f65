// A start of a program as another process makes it, for the single-instance tests:
//
//     lock_holder <program> <runtime folder> <temporary folder> [--pause]
//
// takes the program's lock in those places and says on its output what came of it: "held", "refused"
// (another holder has it) or "unchecked: <why>" (the program would run without a lock). It keeps what it
// holds until its input closes or it is killed. With --pause it opens the lock folder first, says
// "folder <path>", and takes the lock in that folder alone only once a line comes on its input.
#include "platform/core/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::puts(line.toLocal8Bit().constData());
    std::fflush(stdout);
}

bool readLine()
{
    for (int c = std::getchar(); c != '\n'; c = std::getchar()) {
        if (c == EOF)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool pause = args.removeAll(QStringLiteral("--pause")) > 0;
    if (args.size() != 4)
        return 2;
    const platform::LockPlaces places{args[2], args[3]};
    platform::SingleInstance instance;
    bool held = false;
    if (pause) {
        const platform::LockFolder folder = platform::LockFolder::open(places);
        say(QStringLiteral("folder ") + folder.path());
        if (!readLine())
            return 1;
        held = instance.acquire(args[1], folder);
    } else {
        held = instance.acquire(args[1], places);
    }
    say(held                             ? QStringLiteral("held")
            : instance.error().isEmpty() ? QStringLiteral("refused")
                                         : QStringLiteral("unchecked: ") + instance.error());
    while (std::getchar() != EOF) { }
    return 0;
}
