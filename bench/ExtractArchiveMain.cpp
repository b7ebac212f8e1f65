// extract_archive <archive> <destination>: ExtractArchive from the command line, for bench/unpack.
#include "platform/archive/ExtractArchive.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Created first, so arguments() can read the command line from it.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly two arguments: a wrong count exits 2, and a failed extraction prints its error and
    // exits 1.
    if (args.size() != 3) {
        std::fputs("usage: extract_archive <archive> <destination>\n", stderr);
        return 2;
    }
    const platform::Outcome done = platform::ExtractArchive(args[1], args[2]);
    if (!done.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(done.error));
        return 1;
    }
    return 0;
}
