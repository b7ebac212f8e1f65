#include "packinstall/bannerwell/BannerwellRun.h"
#include "platform/core/FileNames.h"
#include "support/Keys.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using bannerwelltest::BannerwellRun;

TEST(BannerwellKeys, ReturnAndEnterPressTheFocusedButtonOnce)
{
    struct Press
    {
        bool configured;
        const char* button;
        testsupport::Key key;
        std::function<void(const BannerwellRun&)> expect;
    };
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
        BannerwellRun run;
        run.start(press.configured);
        EXPECT_EQ(testsupport::pressByKey(run.button(press.button), press.key), 1);
        press.expect(run);
    }
}
