/*
 * Tests startProgram. Under a ProgramStartScript it records the path and working folder and
 * returns the scripted result. Without a script, a missing or empty path gives false.
 */
#include "platform/core/Programs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Programs, ScriptRecordsStartsInsteadOfStarting)
{
    platform::ProgramStartScript script;
    script.setSucceeds(false);
    EXPECT_FALSE(platform::startProgram("/opt/x/Backfill", "/tmp/work"));
    ASSERT_EQ(script.starts().size(), 1);
    EXPECT_EQ(script.starts()[0].path, "/opt/x/Backfill");
    EXPECT_EQ(script.starts()[0].workingFolder, "/tmp/work");
}

TEST(Programs, AMissingProgramIsNotStarted)
{
    QTemporaryDir dir;
    EXPECT_FALSE(platform::startProgram(dir.filePath("Backfill")));
    EXPECT_FALSE(platform::startProgram(""));
}
