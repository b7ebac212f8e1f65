#include "platform/MessageBox.h"
#include "platform/ApplicationTitle.h"

#include <gtest/gtest.h>

using platform::MessageBox;

TEST(MessageBox, BoxWithoutTitleCarriesTheProgramsTitle)
{
    platform::setApplicationProgram(platform::Program::Bannerwell);
    MessageBox::Script script;
    MessageBox::show("Hello");
    MessageBox::show("Sure?", MessageBox::Buttons::YesNo, "Wicketfall Tallybook");
    platform::setApplicationProgram(platform::Program::Tallybook);

    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].title, "Bannerwell 1.0");
    EXPECT_EQ(script.shown()[0].text, "Hello");
    EXPECT_EQ(script.shown()[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(script.shown()[1].title, "Wicketfall Tallybook");
    EXPECT_EQ(script.shown()[1].buttons, MessageBox::Buttons::YesNo);
}

TEST(MessageBox, ScriptAnswersInTurnThenDeclinesQuestions)
{
    MessageBox::Script script;
    script.answer(MessageBox::Answer::Yes).answer(MessageBox::Answer::Cancel);
    EXPECT_EQ(MessageBox::show("a", MessageBox::Buttons::YesNo), MessageBox::Answer::Yes);
    EXPECT_EQ(MessageBox::show("b", MessageBox::Buttons::OkCancel), MessageBox::Answer::Cancel);
    EXPECT_EQ(MessageBox::show("c", MessageBox::Buttons::YesNo), MessageBox::Answer::No);
    EXPECT_EQ(MessageBox::show("d", MessageBox::Buttons::OkCancel), MessageBox::Answer::Cancel);
    EXPECT_EQ(MessageBox::show("e"), MessageBox::Answer::Ok);
    EXPECT_EQ(script.texts(), QStringList({"a", "b", "c", "d", "e"}));
}

TEST(ApplicationTitle, EachProgramHasItsOwn)
{
    using platform::Program;
    const std::pair<Program, const char*> titles[] = {
        {Program::Tallybook, "Tallybook"},       {Program::Plotmark, "Plotmark"}, {Program::Fixturepad, "Fixturepad"},
        {Program::Cardsetter, "Project1"},       {Program::Backfill, "Backfill"}, {Program::Liverybox, "Liverybox"},
        {Program::Bannerwell, "Bannerwell 1.0"},
    };
    for (const auto& [program, title] : titles)
        EXPECT_EQ(platform::applicationTitle(program), title);
}
