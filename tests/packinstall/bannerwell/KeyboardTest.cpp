/*
 * Drives the Bannerwell window by keyboard and checks which message boxes and dialogs result. The
 * first test runs a table of rows. Each row starts a fresh BannerwellRun, configured or
 * unconfigured, presses one key on one named button, then hands the run to that row's check. The
 * second test checks that focus starts in the drive list when unconfigured, that Space there only
 * opens the list, and that Escape closes it.
 */
#include "gamefolder/GameFolderPicker.h"
#include "packinstall/bannerwell/BannerwellRun.h"
#include "platform/core/FileNames.h"
#include "platform/gui/DriveListBox.h"
#include "support/Keys.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using bannerwelltest::BannerwellRun;

TEST(BannerwellKeys, ReturnAndEnterPressTheFocusedButtonOnce)
{
    // One table row holds the state to start in, the button's object name, the key to press on it,
    // and the check to run afterwards.
    struct Press
    {
        bool configured;
        const char* button;
        testsupport::Key key;
        std::function<void(const BannerwellRun&)> expect;
    };
    // Shared check for the unconfigured rows: exactly one box titled Confirmation and no dialog.
    // The ASSERT_EQ returns from the lambda on a wrong count, so index 0 is never read from an
    // empty list.
    const auto askedForTheFolder = [](const BannerwellRun& run) {
        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown()[0].title, "Confirmation");
        EXPECT_TRUE(run.dialogs.shown().isEmpty());
    };
    const Press presses[] = {
        {false, "Command5", testsupport::returnKey, askedForTheFolder},
        {false, "Command1", testsupport::keypadEnter, askedForTheFolder},
        {true, "Command1", testsupport::returnKey,
         [](const BannerwellRun& run) {
             EXPECT_EQ(run.dialogs.shown().size(), 1);
             EXPECT_TRUE(run.boxes.shown().isEmpty());
         }},
        {true, "Command4", testsupport::returnKey,
         [](const BannerwellRun& run) {
             EXPECT_EQ(run.boxes.texts(),
                       QStringList({platform::shownPath(run.folders.overlayFolder()), "Original QV Popups restored"}));
         }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(std::string(press.configured ? "configured, " : "unconfigured, ") + press.button + ", "
                     + press.key.name);
        // A new run for each row, so boxes or dialogs recorded by one press cannot satisfy the
        // next row's check.
        BannerwellRun run;
        run.start(press.configured);
        testsupport::pressKeyOn(run.button(press.button), press.key);
        press.expect(run);
    }
}

TEST(BannerwellKeys, UnconfiguredTheFocusStartsAtTheDriveListSoSpaceAsksNothing)
{
    BannerwellRun run;
    run.start(false);
    testsupport::activate(&run.form1);
    platform::DriveListBox* drive1 = run.form1.setup()->picker()->drive1();
    EXPECT_TRUE(testsupport::hasFocusIn(drive1));

    testsupport::pressKey(Qt::Key_Space);
    EXPECT_TRUE(run.boxes.shown().isEmpty()) << run.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(run.dialogs.shown().isEmpty());
    // Space opens the drive list, as on any list; Esc closes it again.
    EXPECT_TRUE(QTest::qWaitFor([drive1] { return drive1->view()->isVisible(); }));
    testsupport::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([drive1] { return !drive1->view()->isVisible(); }));
}
