#include "about/frmAbout.h"
#include "platform/gui/MessageBox.h"
#include "support/ComboPicks.h"
#include "support/GameFolder.h"
#include "support/Keys.h"
#include "support/Widgets.h"
#include "tallybook/Form1.h"
#include "teamdata/TeamFileLayout.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::child;

namespace {

// Tallybook's window with player 3 of Australia shown and 77 typed as the Test batting average.
struct Tallybook
{
    Tallybook()
    {
        game.writePathFile();
        form.Form_Load();
        child<QAction>(&form, "mnuAustralia")->trigger();
        QTest::mouseClick(child<QLabel>(&form, "Label3"), Qt::LeftButton);
        testsupport::typeText(child<QLineEdit>(&form, "Text1"), "77");
    }
    ~Tallybook() { delete about::aboutWindow(suite::Program::Tallybook); }

    quint8 storedAverage() const { return quint8(game.teamFile("AUS").at(teamdata::recordOffset(3) + 18)); }

    testsupport::GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Tallybook};
    platform::MessageBox::Script boxes;
    tallybook::Form1 form{game.workingFolder()};
    QSignalSpy ended{&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended};
};

const auto saved = [](const Tallybook& t) {
    EXPECT_EQ(t.storedAverage(), 77);
    EXPECT_TRUE(t.boxes.shown().isEmpty()) << t.boxes.texts().join('|').toStdString();
};

} // namespace

TEST(Form1Keys, ReturnAndEnterPressTheFocusedButtonOnceAndNothingElse)
{
    testsupport::pressEachInAFreshWindow<Tallybook>(
        {
            {"Command2", testsupport::returnKey, saved},
            {"Command2", testsupport::keypadEnter, saved},
            {"Command1", testsupport::returnKey,
             [](const Tallybook&) {
                 const about::frmAbout* shown = about::aboutWindow(suite::Program::Tallybook);
                 ASSERT_NE(shown, nullptr);
                 EXPECT_TRUE(shown->isVisible());
             }},
            {"Command3", testsupport::returnKey, [](const Tallybook& t) { EXPECT_EQ(t.ended.count(), 1); }},
            // Return in a number box saves nothing.
            {"Text1", testsupport::returnKey,
             [](const Tallybook& t) {
                 EXPECT_NE(t.storedAverage(), 77);
                 EXPECT_EQ(t.ended.count(), 0);
                 EXPECT_TRUE(t.form.isVisible());
             }},
        },
        [](Tallybook& t) { return &t.form; });
}
