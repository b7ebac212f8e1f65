#pragma once

#include <QString>

#include <array>

namespace liverybox {

// A kit type of the set-up window's list and the part of the kit folder's path it stands for.
struct KitType
{
    const char* listText;
    const char* folderPart; // between <game>\data\gfx and the team's kit folder
};

inline constexpr std::array<KitType, 2> kitTypes{{
    {"ODI Kits", "\\uniforms\\"},
    {"Test Kits", "\\white\\"},
}};

// A team of the team window's list, in list order, and the name of its kit folder.
struct KitFolder
{
    const char* team;
    const char* folder;
};

// "Pakisthan" and the kit folder "gullyworks" of All Time Australia are the names the game's players
// know.
inline constexpr std::array<KitFolder, 19> kitFolderTable{{
    {"Australia", "australi"},
    {"Bangladesh", "bangldsh"},
    {"England", "england"},
    {"India", "india"},
    {"Kenya", "kenya"},
    {"New Zealand", "nzealand"},
    {"Pakisthan", "pakistan"},
    {"Practice Kit", "practice"},
    {"Scotland", "scotland"},
    {"South Africa", "safrica"},
    {"Sri Lanka", "srilanka"},
    {"West Indies", "windies"},
    {"Zimbabwe", "zimbabwe"},
    {"All Time Australia", "gullyworks"},
    {"All Time England", "ATeng"},
    {"All Time New Zealand", "ATnzl"},
    {"All Time South Africa", "ATsaf"},
    {"All Time West Indies", "ATwin"},
    {"All Star World", "allstar"},
}};

// The folder part of a kit type's list text; empty for a text that is none.
QString kitTypeFolderPart(const QString& kitType);

// The team's kit folder for a kit type folder part, found below the game folder without regard to
// letter case, or where it goes when there is none; empty for a team the table does not hold.
QString kitFolderPath(const QString& gameFolder, const QString& kitTypeFolderPart, const QString& team);

// Where the team window looks for a team's current kit: its kit folder, except that the practice kit
// is always looked for among the one-day kits.
QString currentKitFolderPath(const QString& gameFolder, const QString& kitTypeFolderPart, const QString& team);

// The picture every kit folder and pack shows.
inline const QString kitPictureName = QStringLiteral("kit01.png");

} // namespace liverybox
