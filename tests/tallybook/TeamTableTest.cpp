/*
 * Pins the team table's two orders and the game path file. The menu lists teams in one order,
 * while the table index, which gives file paths and backup names, follows another. GamePathFile
 * keeps the game folder in Path1.TXT in the working folder and must find that file under any
 * letter case.
 */
#include "tallybook/TeamTable.h"
#include "support/TeamFileBuilder.h"
#include "tallybook/GamePathFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallybook;

TEST(TeamTable, MenuOrderDiffersFromBackupOrder)
{
    QStringList menu;
    for (const Team* team : teamsInMenuOrder())
        menu.append(team->menuCaption);
    // In the menu South Africa is eighth, yet the table keeps it at index 19, the last, as the
    // checks below show.
    EXPECT_EQ(menu,
              QStringList({"Australia",
                           "Bangladesh",
                           "England",
                           "India",
                           "Kenya",
                           "New Zealand",
                           "Pakistan",
                           "South Africa",
                           "Scotland",
                           "SriLanka",
                           "West Indies",
                           "Zimbabwe",
                           "All Star Squad",
                           "All Time Classic Team",
                           "All Time Australia",
                           "All Time England",
                           "All Time New Zealand",
                           "All Time South Africa",
                           "All Time West Indies",
                           "Gullyworks Team"}));
    EXPECT_EQ(teamTable[19].file(), "\\data\\db\\SAF.ctm");
    // Backup names count from 1, so index 19 becomes 20.ctm.
    EXPECT_EQ(teamTable[19].backupFileName(), "20.ctm");
    EXPECT_EQ(teamTable[12].restoreText, QString("All Time Engand"));
}

TEST(GamePathFile, HoldsTheFolderAloneWithoutLineEnd)
{
    QTemporaryDir work;
    const GamePathFile pathFile(work.path());
    EXPECT_FALSE(pathFile.exists());
    EXPECT_TRUE(pathFile.remove()); // already missing is fine
    QString error;
    // Reading a missing file fails and fills the error text passed in.
    EXPECT_FALSE(pathFile.read(&error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(pathFile.write("C:\\Games\\Wicketfall"));
    // Compared byte for byte, so an added newline or carriage return would fail this check.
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
    // The write goes to the lower-case file already there, and no second file under the mixed-case
    // name appears.
    EXPECT_FALSE(QFile::exists(work.filePath("Path1.TXT")));
}
