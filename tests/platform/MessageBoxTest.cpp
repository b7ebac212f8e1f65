/*
 * Tests MessageBox through its Script, which, while it lives, records each box and answers it in
 * place of showing a window. A box given no title takes the program's title. Scripted answers are
 * used in order, and once they run out a question is declined. With no script, a box or a program
 * start fails the test with a message that names it.
 */
#include "platform/gui/MessageBox.h"
#include "platform/core/ApplicationTitle.h"
#include "platform/core/Programs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::MessageBox;

TEST(MessageBox, BoxWithoutTitleCarriesTheProgramsTitle)
{
    const QString before = platform::applicationTitle();
    // Set here and restored after both boxes, so later tests see the title as it was.
    platform::setApplicationTitle("Bannerwell 1.0");
    MessageBox::Script script;
    MessageBox::show(nullptr, "Hello");
    MessageBox::show(nullptr, "Sure?", MessageBox::Buttons::YesNo, "Wicketfall Tallybook");
    platform::setApplicationTitle(before);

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
    EXPECT_EQ(MessageBox::show(nullptr, "a", MessageBox::Buttons::YesNo), MessageBox::Answer::Yes);
    EXPECT_EQ(MessageBox::show(nullptr, "b", MessageBox::Buttons::OkCancel), MessageBox::Answer::Cancel);
    // The two scripted answers are used up: YesNo is declined with No, OkCancel with Cancel, and a
    // box with Ok alone still gets Ok.
    EXPECT_EQ(MessageBox::show(nullptr, "c", MessageBox::Buttons::YesNo), MessageBox::Answer::No);
    EXPECT_EQ(MessageBox::show(nullptr, "d", MessageBox::Buttons::OkCancel), MessageBox::Answer::Cancel);
    EXPECT_EQ(MessageBox::show(nullptr, "e"), MessageBox::Answer::Ok);
    EXPECT_EQ(script.texts(), QStringList({"a", "b", "c", "d", "e"}));
}

TEST(UnscriptedUse, FailsTheTestInsteadOfWaitingOrStarting)
{
    // The failure is expected, and the inner check still sees the box declined with No.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(MessageBox::show(nullptr, "Sure?", MessageBox::Buttons::YesNo), MessageBox::Answer::No),
        "unscripted message box: Sure?");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(platform::startProgram("/bin/true")), "unscripted program start: /bin/true");
}
