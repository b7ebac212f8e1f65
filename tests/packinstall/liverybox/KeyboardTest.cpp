/*
 * Checks that Return and keypad Enter on a window's button do what a single click does, in the
 * set-up, team and install windows. Each Press row brings a fresh LiveryboxRun to its window,
 * names the button and key, and then runs its own checks. The loop builds a new run for every row,
 * so no boxes, dialogs or windows carry over from one row to the next.
 */
#include "packinstall/liverybox/Form2.h"
#include "packinstall/liverybox/Form3.h"
#include "packinstall/liverybox/LiveryboxRun.h"
#include "support/Keys.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using liveryboxtest::LiveryboxRun;
using testsupport::child;

namespace {

struct Press
{
    // Row label, joined with the key's name in the trace so a failure names both.
    const char* what;
    // Drives the run to the window and returns it; a null return fails the row before any key is
    // sent.
    std::function<QWidget*(LiveryboxRun&)> window;
    const char* button;
    testsupport::Key key;
    // Checks made after the key. Counting boxes and program endings shows whether the press acted
    // only once.
    std::function<void(const LiveryboxRun&)> expect;
};

} // namespace

TEST(LiveryboxKeys, ReturnAndEnterPressTheFocusedButtonOnce)
{
    const Press presses[] = {
        {"set-up, unconfigured",
         [](LiveryboxRun& run) {
             run.start(false);
             return &run.form1;
         },
         "Command1", testsupport::returnKey,
         [](const LiveryboxRun& run) {
             // Asserted first so that a missing box stops this check before shown()[0] is read.
             ASSERT_EQ(run.boxes.shown().size(), 1);
             EXPECT_EQ(run.boxes.shown()[0].title, "Confirmation");
             EXPECT_TRUE(run.form1.isVisible());
         }},
        {"set-up, configured",
         [](LiveryboxRun& run) {
             run.start(true);
             return &run.form1;
         },
         "Command1", testsupport::keypadEnter,
         [](const LiveryboxRun& run) {
             EXPECT_TRUE(run.boxes.shown().isEmpty());
             EXPECT_TRUE(run.form2()->isVisible());
             EXPECT_FALSE(run.form1.isVisible());
         }},
        {"team window",
         [](LiveryboxRun& run) {
             run.toTeamWindow();
             return run.form2();
         },
         "Command1", testsupport::returnKey,
         [](const LiveryboxRun& run) {
             // With no team picked, the press asks for a team and opens no file dialog.
             EXPECT_EQ(run.boxes.texts(), QStringList{"Select Team"});
             EXPECT_TRUE(run.dialogs.shown().isEmpty());
         }},
        {"install window, preview", [](LiveryboxRun& run) { return run.toInstallWindow(); }, "Command2",
         testsupport::returnKey,
         [](const LiveryboxRun& run) {
             EXPECT_TRUE(child<QLabel>(run.form3(), "Label1")->isVisible());
             EXPECT_TRUE(run.boxes.shown().isEmpty());
         }},
        {"install window, install", [](LiveryboxRun& run) { return run.toInstallWindow(); }, "Command1",
         testsupport::keypadEnter,
         [](const LiveryboxRun& run) {
             EXPECT_EQ(run.boxes.texts(), QStringList{"Selected Team Kit has been installed successfully!"});
             EXPECT_EQ(run.ended.count(), 1);
         }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(std::string(press.what) + ", " + press.key.name);
        LiveryboxRun run;
        QWidget* window = press.window(run);
        ASSERT_NE(window, nullptr);
        // The key goes to the button found by name under the returned window.
        testsupport::pressKeyOn(child<QPushButton>(window, press.button), press.key);
        press.expect(run);
    }
}
