/*
 * Builds the texts a program's About window shows: caption, title, the shared version, a credit
 * line and a feedback note. Most programs go through titled(), which takes caption and title from
 * platform::applicationTitle and puts the address on a line of its own. One case spells out its
 * caption and title itself and puts the address on the same line as the request.
 */
#include "about/AboutTexts.h"

namespace about {

namespace {

// Every AboutTexts built here carries this same version.
constexpr ProgramVersion version{1, 0, 0};

const QString address = QStringLiteral("feedback@wicketfalltools.example.org");

// The address gets a line of its own where the label is wide enough to leave it whole.
QString feedbackOnItsOwnLine()
{
    return QStringLiteral("Please send your feedback and bug reports to\n") + address;
}

// Caption and title follow the program's own title.
AboutTexts titled(platform::Program program, const QString& credit)
{
    const QString title = platform::applicationTitle(program);
    // The caption is "About " followed by the title, so a title T gives "About T".
    return {QStringLiteral("About ") + title, title, version, credit, feedbackOnItsOwnLine()};
}

} // namespace

AboutTexts aboutTexts(platform::Program program)
{
    using platform::Program;
    switch (program) {
    case Program::Tallybook:
        return titled(program,
                      QStringLiteral("Tallybook by the Wicketfall tools authors\n"
                                     "Player records for every squad of the game"));
    case Program::Plotmark:
        return titled(program,
                      QStringLiteral("Plotmark by the Wicketfall tools authors, with thanks to the players "
                                     "who mapped the game's fielding positions"));
    case Program::Fixturepad:
        return titled(program,
                      QStringLiteral("Fixturepad by the Wicketfall tools authors\n"
                                     "Pitch, weather and temperature of a match"));
    // Caption and title are fixed here instead of coming from applicationTitle, and the address
    // follows a space instead of a line break.
    case Program::Cardsetter:
        return {QStringLiteral("About Player Cardsetter"), QStringLiteral("Wicketfall Player Cardsetter"), version,
                QStringLiteral("Player Cardsetter by the Wicketfall tools authors, with thanks to the players who "
                               "tried out its line-ups"),
                QStringLiteral("Please send your feedback and bug reports to ") + address};
    // Any other program gets its own title and an empty credit.
    default:
        return titled(program, {});
    }
}

QString versionText(ProgramVersion version)
{
    // Each field is written in decimal with no padding, so {1, 10, 2} gives "Version 1.10.2".
    return QStringLiteral("Version %1.%2.%3").arg(version.majorVersion).arg(version.minorVersion).arg(version.revision);
}

} // namespace about
