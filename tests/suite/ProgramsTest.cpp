/*
 * Checks suite-wide program settings: the title that each program's message boxes carry, and that
 * ending the program hides every shown window and signals once.
 */
#include "platform/core/ApplicationTitle.h"
#include "suite/ProgramRun.h"
#include "support/Widgets.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using suite::Program;

TEST(Programs, EachProgramsMessageBoxesCarryItsOwnTitle)
{
    const std::pair<Program, const char*> titles[] = {
        {Program::Tallybook, "Tallybook"},       {Program::Plotmark, "Plotmark"}, {Program::Fixturepad, "Fixturepad"},
        {Program::Cardsetter, "Project1"},       {Program::Backfill, "Backfill"}, {Program::Liverybox, "Liverybox"},
        {Program::Bannerwell, "Bannerwell 1.0"},
    };
    for (const auto& [program, title] : titles) {
        // Each row sets the current program before reading the title.
        testsupport::CurrentProgram current(program);
        EXPECT_EQ(platform::applicationTitle(), title);
    }
    // The row count must match suite::programs(), so a program added there needs a row here.
    EXPECT_EQ(suite::programs().size(), std::size(titles));
}

TEST(Programs, EndingTheProgramClosesEveryWindowOnce)
{
    QWidget main;
    QWidget other;
    main.show();
    other.show();
    QSignalSpy ended(&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended);

    suite::endProgram();
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(ended.count(), 1);
}
