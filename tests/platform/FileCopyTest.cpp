#include "platform/core/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FileCopy, ReplacesTheTargetWholeAndReportsAMissingSource)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("1.ctm");
    const QString target = dir.filePath("AUS.ctm");
    QString error;
    ASSERT_TRUE(platform::writeFileReplacing(source, "new bytes"));
    ASSERT_TRUE(platform::writeFileReplacing(target, "old and longer bytes"));
    EXPECT_TRUE(platform::copyFileReplacing(source, target, &error));
    QFile copied(target);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new bytes");

    EXPECT_FALSE(platform::copyFileReplacing(dir.filePath("2.ctm"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::copyFileReplacing(source, dir.filePath("no/such/folder/x.ctm"), &error));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left behind
}
