/*
 * Maps each program of the suite to its title and keeps which program this process runs, so
 * message boxes without a caption can use its title.
 */
#include "platform/ApplicationTitle.h"

namespace platform {

namespace {
// Tallybook until main calls setApplicationProgram.
Program current = Program::Tallybook;
}

QString applicationTitle(Program program)
{
    switch (program) {
    case Program::Tallybook:
        return QStringLiteral("Tallybook");
    case Program::Plotmark:
        return QStringLiteral("Plotmark");
    case Program::Fixturepad:
        return QStringLiteral("Fixturepad");
    case Program::Cardsetter:
        return QStringLiteral("Project1");
    case Program::Backfill:
        return QStringLiteral("Backfill");
    case Program::Liverybox:
        return QStringLiteral("Liverybox");
    case Program::Bannerwell:
        return QStringLiteral("Bannerwell 1.0");
    }
    // Reached only for a value outside the enum, which gets an empty title.
    return {};
}

QString applicationTitle()
{
    return applicationTitle(current);
}

void setApplicationProgram(Program program)
{
    current = program;
}

} // namespace platform
