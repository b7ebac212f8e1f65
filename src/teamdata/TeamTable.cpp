/*
 * Holds the fixed table of the 20 squads in backup order, each entry tying a backup number, a file
 * code, a menu position and the texts used by the menu, the editor title and Backfill's restore
 * list. file() and backupFileName() build a squad's team file path and backup file name from those
 * fields. teamsInMenuOrder() rearranges pointers into the same table by menu position, so both
 * orders share one set of entries.
 */
#include "teamdata/TeamTable.h"

#include <algorithm>

namespace teamdata {

// Texts run together or misspelt ("SriLanka", "All Time Engand", "All Time NewZealand") are kept: the
// game's players know the menus, titles and lists this way.
const std::array<Team, 20> teamTable = {{
    {1, "AUS", 1, "mnuAustralia", "Australia", "Australia", "Australia"},
    {2, "BAN", 2, "mnuBangladesh", "Bangladesh", "Bangladesh", "Bangladesh"},
    {3, "ENG", 3, "mnuEngland", "England", "England", "England"},
    {4, "IND", 4, "mnuIndia", "India", "India", "India"},
    {5, "KEN", 5, "mnuKenya", "Kenya", "Kenya", "Kenya"},
    {6, "NZL", 6, "mnuNewzealand", "New Zealand", "New Zealand", "New Zealand"},
    {7, "PAK", 7, "mnuPakistan", "Pakistan", "Pakistan", "Pakistan"},
    {8, "SCO", 9, "mnuScotland", "Scotland", "Scotland", "Scotland"},
    {9, "SRL", 10, "mnuSrilanka", "SriLanka", "Sri Lanka", "SriLanka"},
    {10, "WIN", 11, "mnuWestindies", "West Indies", "West Indies", "West Indies"},
    {11, "ZIM", 12, "mnuZimbabwe", "Zimbabwe", "Zimbabwe", "Zimbabwe"},
    {12, "AST", 13, "mnuAllstarsquad", "All Star Squad", "All Star Squad", "All Star Squad"},
    {13, "ATE", 16, "mnuAlltimeengland", "All Time England", "All Time England", "All Time Engand"},
    {14, "ATA", 15, "mnuAlltimeaustralia", "All Time Australia", "All Time Australia", "All Time Australia"},
    {15, "ANZ", 17, "mnualltimenewzealand", "All Time New Zealand", "All Time NewZealand", "All Time New Zealand"},
    {16, "ASA", 18, "mnuAlltimesouthafrica", "All Time South Africa", "All Time SouthAfrica", "All Time South Africa"},
    {17, "AWD", 14, "mnuAlltimeclassicteam", "All Time Classic Team", "All Time Classic Team", "All Time Classic Team"},
    {18, "AWI", 19, "mnuAlltimewestindies", "All Time West Indies", "All Time West Indies", "All Time West Indies"},
    {19, "GWK", 20, "mnugullyworksteam", "Gullyworks Team", "Gullyworks Team", "Gullyworks Team"},
    {20, "SAF", 8, "mnuSouthafrica", "South Africa", "SouthAfrica", "South Africa"},
}};

QString Team::file() const
{
    // The code is read as Latin-1 and put into a backslash path that starts with a separator and
    // is relative to the game folder, so code "ATE" gives "\data\db\ATE.ctm".
    return QStringLiteral("\\data\\db\\%1.ctm").arg(QLatin1String(code));
}

QString Team::backupFileName() const
{
    // Only the number is used, with no folder, so backupNumber 13 gives "13.ctm".
    return QStringLiteral("%1.ctm").arg(backupNumber);
}

std::array<const Team*, 20> teamsInMenuOrder()
{
    // The menuPosition values in the table run from 1 to 20 with each used once, so every slot
    // receives exactly one pointer and no slot keeps its null.
    std::array<const Team*, 20> order{};
    // Positions are 1-based, hence the minus one; for example South Africa, last in the table with
    // menuPosition 8, lands at index 7.
    for (const Team& team : teamTable)
        order[team.menuPosition - 1] = &team;
    // The pointers refer into teamTable, which has static storage, so they stay valid for the
    // whole run.
    return order;
}

} // namespace teamdata
