/*
 * Checks that teamsInMenuOrder yields teams in a fixed menu order that differs from their order in
 * teamTable, by comparing collected menu captions against an expected list and probing table
 * entries for file, backup name and restore text.
 */
#include "teamdata/TeamTable.h"
#include "support/Printers.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace teamdata;

TEST(TeamTable, MenuOrderDiffersFromBackupOrder)
{
    QStringList menu;
    // Captions are appended in the order returned, so any reordering fails the comparison.
    for (const Team* team : teamsInMenuOrder())
        menu.append(team->menuCaption);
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
    // Index 19 holds the South Africa file, though South Africa is eighth in the menu; its backup
    // name is 20.ctm, one above its index.
    EXPECT_EQ(teamTable[19].file(), "\\data\\db\\SAF.ctm");
    EXPECT_EQ(teamTable[19].backupFileName(), "20.ctm");
    EXPECT_EQ(teamTable[12].restoreText, QString("All Time Engand"));
}
