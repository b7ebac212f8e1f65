/*
 * Builds the suite's program table once, in enum order. Each row comes from its own builder, which
 * starts from the default About look and changes only what differs. programInfo finds a row by
 * linear search. icon maps an Icon value to the platform's picture, or to a blank 16-pixel one for
 * None.
 */
#include "suite/Programs.h"

#include "platform/gui/Icons.h"

#include <QIcon>
#include <QPixmap>

#include <array>

namespace suite {

namespace {

const QString feedbackAddress = QStringLiteral("feedback@wicketfalltools.example.org");

// Caption and title follow the program's own title; the address gets a line of its own where the
// label is wide enough to leave it whole.
AboutTexts aboutTitled(const QString& title, const char* credit)
{
    // The caption is "About " followed by the title, and the feedback line breaks before the
    // address.
    return {QStringLiteral("About ") + title, title, QString::fromLatin1(credit),
            QStringLiteral("Please send your feedback and bug reports to\n") + feedbackAddress};
}

ProgramInfo tallybook()
{
    // The trailing empty braces leave aboutTexts empty and aboutLook at its defaults until the
    // lines below fill them in.
    ProgramInfo info{Program::Tallybook, "Tallybook", QStringLiteral("Tallybook"), Icon::Suite, {}, {}};
    info.aboutTexts = aboutTitled(info.title,
                                  "Tallybook by the Wicketfall tools authors\n"
                                  "Player records for every squad of the game");
    // Tallybook's About window asks for no icon, so icon() gives it the transparent one.
    info.aboutLook.windowIcon = Icon::None;
    return info;
}

ProgramInfo backfill()
{
    // With aboutTexts left empty, Backfill is one of the programs without an About window.
    return {Program::Backfill, "Backfill", QStringLiteral("Backfill"), Icon::Suite, {}, {}};
}

ProgramInfo cardsetter()
{
    // Cardsetter's message boxes have always carried its project's name.
    ProgramInfo info{Program::Cardsetter, "Cardsetter", QStringLiteral("Project1"), Icon::Suite, {}, {}};
    // Cardsetter sets its own caption and title instead of aboutTitled, and its feedback text puts
    // the address on the same line after a space.
    info.aboutTexts = AboutTexts{
        QStringLiteral("About Player Cardsetter"), QStringLiteral("Wicketfall Player Cardsetter"),
        QStringLiteral("Player Cardsetter by the Wicketfall tools authors, with thanks to the players who tried out "
                       "its line-ups"),
        QStringLiteral("Please send your feedback and bug reports to ") + feedbackAddress};
    AboutLook& look = info.aboutLook;
    // setSize keeps the default top-left corner at 240, 240 and only changes the size.
    look.picture.setSize({480, 480});
    look.titlePlace = {1080, 240};
    look.versionPlace = {1050, 780};
    look.descriptionPlace = {1080, 1200};
    look.creditInTextBox = true;
    look.centred = true;
    return info;
}

ProgramInfo plotmark()
{
    ProgramInfo info{Program::Plotmark, "Plotmark", QStringLiteral("Plotmark"), Icon::Suite, {}, {}};
    info.aboutTexts = aboutTitled(info.title,
                                  "Plotmark by the Wicketfall tools authors, with thanks to the "
                                  "players who mapped the game's fielding positions");
    // Only the version and description move; every other place keeps its default.
    info.aboutLook.versionPlace = {1050, 780};
    info.aboutLook.descriptionPlace = {1050, 1125};
    return info;
}

ProgramInfo fixturepad()
{
    ProgramInfo info{Program::Fixturepad, "Fixturepad", QStringLiteral("Fixturepad"), Icon::Fixturepad, {}, {}};
    info.aboutTexts = aboutTitled(info.title,
                                  "Fixturepad by the Wicketfall tools authors\n"
                                  "Pitch, weather and temperature of a match");
    AboutLook& look = info.aboutLook;
    look.windowIcon = Icon::Fixturepad;
    look.pictureName = "Picture1";
    // The rectangle is given in full, and pictureSizesItself is off for this picture.
    look.picture = {120, 360, 495, 495};
    look.pictureSizesItself = false;
    look.versionPlace = {1050, 780};
    look.descriptionPlace = {1050, 1125};
    return info;
}

ProgramInfo liverybox()
{
    return {Program::Liverybox, "Liverybox", QStringLiteral("Liverybox"), Icon::Suite, {}, {}};
}

ProgramInfo bannerwell()
{
    // This title carries "1.0" as part of its text, in every message box.
    return {Program::Bannerwell, "Bannerwell", QStringLiteral("Bannerwell 1.0"), Icon::Suite, {}, {}};
}

const std::array<ProgramInfo, 7>& table()
{
    // Built on the first call and kept; the rows follow the enum's order.
    static const std::array<ProgramInfo, 7> rows = {
        tallybook(), backfill(), cardsetter(), plotmark(), fixturepad(), liverybox(), bannerwell(),
    };
    return rows;
}

} // namespace

std::span<const ProgramInfo> programs()
{
    return table();
}

const ProgramInfo& programInfo(Program program)
{
    // Each of the seven enumerators has a row, so the loop always returns and the end is marked
    // unreachable.
    for (const ProgramInfo& row : table()) {
        if (row.program == program)
            return row;
    }
    Q_UNREACHABLE();
}

QIcon icon(Icon which)
{
    switch (which) {
    case Icon::Suite:
        return platform::suiteIcon();
    case Icon::Fixturepad:
        return platform::fixturepadIcon();
    case Icon::None:
        break;
    }
    // Without an icon of its own a window shows the application's; a clear one shows nothing.
    QPixmap none(16, 16);
    none.fill(Qt::transparent);
    return QIcon(none);
}

} // namespace suite
