/*
 * Covers GamePathFile, which keeps the game folder in Path1.TXT in a working folder. The file
 * holds the path's bytes alone, with no line end. Reading a missing file fails and fills the error
 * text, while removing a missing file succeeds. A file of that name in any case is found, read,
 * and rewritten under its own spelling rather than beside it.
 */
#include "gamefolder/GamePathFile.h"
#include "support/TeamFileBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using gamefolder::GamePathFile;

TEST(GamePathFile, HoldsTheFolderAloneWithoutLineEnd)
{
    QTemporaryDir work;
    const GamePathFile pathFile(work.path());
    EXPECT_FALSE(pathFile.exists());
    EXPECT_TRUE(pathFile.remove()); // already missing is fine
    QString error;
    // The error text is filled only when reading fails.
    EXPECT_FALSE(pathFile.read(&error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(pathFile.write("C:\\Games\\Wicketfall"));
    EXPECT_EQ(testsupport::readFile(work.filePath("Path1.TXT")), "C:\\Games\\Wicketfall");
    EXPECT_EQ(pathFile.read(), "C:\\Games\\Wicketfall");
    EXPECT_TRUE(pathFile.remove());
    EXPECT_FALSE(QFile::exists(work.filePath("Path1.TXT")));
}

TEST(GamePathFile, AnyCaseOfTheNameCounts)
{
    QTemporaryDir work;
    testsupport::writeFile(work.filePath("path1.txt"), "/games/wf");
    const GamePathFile pathFile(work.path());
    EXPECT_TRUE(pathFile.exists());
    EXPECT_EQ(pathFile.read(), "/games/wf");
    ASSERT_TRUE(pathFile.write("/games/other"));
    EXPECT_EQ(testsupport::readFile(work.filePath("path1.txt")), "/games/other");
    EXPECT_FALSE(QFile::exists(work.filePath("Path1.TXT")));
}
