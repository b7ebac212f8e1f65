#pragma once

#include <QString>

#include <array>

namespace teamdata {

// The 20 squads that Tallybook edits and Backfill restores.
struct Team
{
    int backupNumber; // n of the backup copy n.ctm; less one, the position in Backfill's list
    const char* code; // TeamCode: data/db/<code>.ctm
    int menuPosition; // 1 = top of the "&Teams" menu
    const char* menuItem;
    const char* menuCaption;
    const char* title;       // shown above the editor once loaded
    const char* restoreText; // the item in Backfill's list

    // The team file below the game folder, as the game names it: "\data\db\AUS.ctm".
    QString file() const;
    QString backupFileName() const;
};

// In backupNumber order.
extern const std::array<Team, 20> teamTable;

// In "&Teams" menu order, top to bottom.
std::array<const Team*, 20> teamsInMenuOrder();

} // namespace teamdata
