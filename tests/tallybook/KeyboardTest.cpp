/*
 * Checks what Return and keypad Enter do in Tallybook's main window. The Tallybook fixture loads
 * Australia, shows player 3 and types 77 into Text1, so a save shows up as that byte in the AUS
 * team file. The first test expects the key to act only on the focused control. The second starts
 * the program three ways and expects either key, pressed straight after, to change nothing.
 */
#include "TallybookRun.h"

#include "about/frmAbout.h"
#include "support/ComboPicks.h"
#include "support/Keys.h"
#include "support/Widgets.h"
#include "tallybook/Form1.h"
#include "teamdata/TeamFileLayout.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using testsupport::child;

namespace {

// Tallybook's window with player 3 of Australia shown and 77 typed as the Test batting average.
struct Tallybook : tallybooktest::TallybookRun
{
    Tallybook()
    {
        startWithPathFile();
        showPlayer();
        testsupport::typeText(child<QLineEdit>(&form, "Text1"), "77");
    }

    // Record 3 begins at recordOffset(3) = 258, so the Test batting average is read from byte 276
    // of the file on disk, not from the form.
    quint8 storedAverage() const { return quint8(game.teamFile("AUS").at(teamdata::recordOffset(3) + 18)); }
};

// Passes only if 77 reached the file and no message box came up; any box texts shown are printed
// joined by "|".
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
                 // Focus in the number box must not fall through to a button: the byte stays
                 // unsaved, the program is not ended and the window stays shown.
                 EXPECT_NE(t.storedAverage(), 77);
                 EXPECT_EQ(t.ended.count(), 0);
                 EXPECT_TRUE(t.form.isVisible());
             }},
        },
        [](Tallybook& t) { return &t.form; });
}

TEST(Form1Keys, ReturnRightAfterEachStartPressesNothing)
{
    struct Start
    {
        const char* how;
        std::function<void(tallybooktest::TallybookRun&)> start;
    };
    // The last start clicks the save button before the reset, which leaves the focus on it. This
    // row shows that this earlier focus does not turn Return into a press once the set-up's Ok has
    // brought the form back.
    const Start starts[] = {
        {"with Path1.TXT", [](tallybooktest::TallybookRun& t) { t.startWithPathFile(); }},
        {"after the set-up's Ok",
         [](tallybooktest::TallybookRun& t) {
             t.startWithoutPathFile();
             t.setUp();
         }},
        {"after ResetPath and Ok",
         [](tallybooktest::TallybookRun& t) {
             t.resetPathAfterASave();
             t.setUp();
         }},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.how);
        tallybooktest::TallybookRun t;
        start.start(t);
        ASSERT_FALSE(::testing::Test::HasFailure());
        // The file bytes and box count are taken before any key, since the set-up start has
        // already shown one box.
        const QByteArray australia = t.game.teamFile("AUS");
        const qsizetype boxesShown = t.boxes.shown().size();

        testsupport::activate(&t.form);
        for (const testsupport::Key& key : {testsupport::returnKey, testsupport::keypadEnter}) {
            SCOPED_TRACE(key.name);
            testsupport::pressKey(key.key, key.modifiers);
            EXPECT_EQ(t.ended.count(), 0);
            EXPECT_EQ(t.boxes.shown().size(), boxesShown) << t.boxes.texts().join('|').toStdString();
            EXPECT_EQ(about::aboutWindow(suite::Program::Tallybook), nullptr);
            EXPECT_EQ(t.game.teamFile("AUS"), australia);
            // No further key into a window that is gone.
            ASSERT_TRUE(t.form.isVisible());
        }
    }
}
