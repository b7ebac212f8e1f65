/*
 * Looks up the header's tables: a kit type's list text gives its folder part, and a team gives its
 * kit folder below the game folder.
 */
#include "packinstall/liverybox/KitFolders.h"

#include "platform/core/FileNames.h"

namespace liverybox {

// Exact, case-sensitive match on the list text; the first match wins, and no match gives an empty
// string.
QString kitTypeFolderPart(const QString& kitType)
{
    for (const KitType& type : kitTypes) {
        if (kitType == QLatin1String(type.listText))
            return QString::fromLatin1(type.folderPart);
    }
    return {};
}

QString kitFolderPath(const QString& gameFolder, const QString& kitTypeFolderPart, const QString& team)
{
    for (const KitFolder& row : kitFolderTable) {
        if (team == QLatin1String(row.team))
            return platform::gameFilePath(
                gameFolder, QStringLiteral("\\data\\gfx") + kitTypeFolderPart + QLatin1String(row.folder));
    }
    return {};
}

QString currentKitFolderPath(const QString& gameFolder, const QString& kitTypeFolderPart, const QString& team)
{
    // The practice kit takes the first kit type's folder part whatever type was chosen; every
    // other team keeps the one passed in.
    const bool practice = team == QLatin1String("Practice Kit");
    return kitFolderPath(gameFolder, practice ? QString::fromLatin1(kitTypes[0].folderPart) : kitTypeFolderPart, team);
}

} // namespace liverybox
