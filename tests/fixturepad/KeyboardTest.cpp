/*
 * Checks that Return or keypad Enter on each focused control of Fixturepad's main window does that
 * control's work and nothing more. Command1 gives one box, Command2 one open-file dialog and no
 * box, Command3 the About window, and Combo1 nothing at all. pressEachInAFreshWindow builds a new
 * Fixturepad for each row, so one row's boxes, dialogs or About window cannot leak into the next
 * row's checks.
 */
#include "about/frmAbout.h"
#include "fixturepad/Form1.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "support/Keys.h"
#include "support/Widgets.h"

#include <gtest/gtest.h>

using testsupport::child;

namespace {

struct Fixturepad
{
    // The form is shown at once so that the key presses reach a visible window.
    Fixturepad() { form.show(); }
    // The About window is not held by any member, so each fixture deletes whatever Command3
    // opened. The next row then starts with none, which Combo1's row checks against nullptr;
    // deleting a null pointer does nothing.
    ~Fixturepad() { delete about::aboutWindow(suite::Program::Fixturepad); }

    // Members are built in the order declared, so the current program and both scripts exist
    // before the form and outlive it.
    testsupport::CurrentProgram program{suite::Program::Fixturepad};
    platform::MessageBox::Script boxes;
    platform::OpenFileDialog::Script dialogs;
    fixturepad::Form1 form;
};

} // namespace

TEST(FixturepadKeys, ReturnAndEnterPressTheFocusedButtonOnceAndNothingElse)
{
    testsupport::pressEachInAFreshWindow<Fixturepad>(
        {
            {"Command1", testsupport::returnKey,
             [](const Fixturepad& f) {
                 EXPECT_EQ(f.boxes.texts(), QStringList{"No match file is open. Open a match file first."});
             }},
            {"Command2", testsupport::keypadEnter,
             [](const Fixturepad& f) {
                 EXPECT_EQ(f.dialogs.shown().size(), 1);
                 EXPECT_TRUE(f.boxes.shown().isEmpty());
             }},
            {"Command3", testsupport::returnKey,
             [](const Fixturepad&) {
                 const about::frmAbout* shown = about::aboutWindow(suite::Program::Fixturepad);
                 ASSERT_NE(shown, nullptr);
                 EXPECT_TRUE(shown->isVisible());
             }},
            // Return on a closed list saves nothing and opens nothing.
            {"Combo1", testsupport::returnKey,
             [](const Fixturepad& f) {
                 EXPECT_TRUE(f.boxes.shown().isEmpty());
                 EXPECT_TRUE(f.dialogs.shown().isEmpty());
                 EXPECT_EQ(about::aboutWindow(suite::Program::Fixturepad), nullptr);
             }},
        },
        [](Fixturepad& f) { return &f.form; });
}
