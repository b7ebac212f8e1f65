/*
 * Tests isPresentExactly: a folder passes only when it holds a file, not a folder, whose name
 * matches in case too. An empty file counts, and a missing folder never does.
 */
#include "platform/core/Presence.h"

#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Presence, OnlyAFileOfTheExactNameCounts)
{
    QTemporaryDir dir;
    testsupport::writeBytes(dir.filePath("config.ini"), "");
    testsupport::writeBytes(dir.filePath("User.ini"), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir("kit01.png"));

    EXPECT_TRUE(platform::isPresentExactly(dir.path(), "config.ini")); // empty, yet present
    EXPECT_FALSE(platform::isPresentExactly(dir.path(), "user.ini"));  // spelt otherwise
    EXPECT_FALSE(platform::isPresentExactly(dir.path(), "kit01.png")); // a folder
    EXPECT_FALSE(platform::isPresentExactly(dir.path(), "popup1.ini"));
    EXPECT_FALSE(platform::isPresentExactly(dir.filePath("missing"), "config.ini"));
}
