/*
 * Installs and previews kit packs. installKitPack unpacks into a staging folder beside the kit
 * folder, renames the kit folder to its backup name, then moves the staged files in. If the move
 * fails, it removes the empty folder the move may leave and renames the backup back. Each of its
 * errors goes through packFailure so that it names the pack.
 */
#include "packinstall/liverybox/KitInstall.h"

#include "platform/archive/ExtractArchive.h"
#include "platform/archive/StagingFolder.h"
#include "platform/core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using platform::Outcome;

namespace liverybox {

namespace {

// Links count too: a name taken by anything is taken.
bool nameTaken(const QString& path)
{
    // exists follows a link, so a link to nothing reports false there and isSymLink catches it.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The error_code form of rename does not throw; its message is carried in the failure.
Outcome renameFolder(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile(from).filesystemFileName(), QFile(to).filesystemFileName(), error);
    if (error)
        return Outcome::failure(
            QStringLiteral("%1 cannot be renamed to %2: %3")
                .arg(platform::shownPath(from), platform::shownPath(to), QString::fromLocal8Bit(error.message())));
    return Outcome::success();
}

Outcome packFailure(const QString& pack, const Outcome& why)
{
    return Outcome::failure(
        QStringLiteral("The kit pack %1 cannot be installed.\n%2").arg(platform::shownPath(pack), why.error));
}

} // namespace

Outcome installKitPack(const QString& pack, const QString& kitFolder)
{
    // The pack is unpacked before the kit folder is touched, so a bad pack returns with the folder
    // unchanged.
    platform::StagingFolder staging(kitFolder);
    if (const Outcome unpacked = staging.unpack(pack); !unpacked.ok())
        return packFailure(pack, unpacked);

    const QFileInfo folder(kitFolder);
    // The backup sits beside the kit folder, named after it with back added: ...\england becomes
    // ...\englandback.
    const QString backup = platform::pathInFolder(folder.path(), folder.fileName() + QStringLiteral("back"));
    // A backup is made only when none exists yet and there is a kit folder to keep, so the first
    // backup is never overwritten; with no kit folder there is nothing to restore.
    const bool keepBackup = !nameTaken(backup) && nameTaken(kitFolder);
    if (keepBackup) {
        if (const Outcome renamed = renameFolder(kitFolder, backup); !renamed.ok())
            return packFailure(pack, renamed);
    }

    const Outcome moved = staging.moveIntoTarget();
    if (moved.ok())
        return moved;
    if (keepBackup) {
        // The move has undone its own steps; what may be left is the empty folder it made.
        QDir().rmdir(kitFolder);
        if (const Outcome restored = renameFolder(backup, kitFolder); !restored.ok())
            return packFailure(pack, Outcome::failure(moved.error + QLatin1Char('\n') + restored.error));
    }
    // Without a backup there is nothing to restore, so only the move's error is given.
    return packFailure(pack, moved);
}

Outcome unpackPreview(const QString& pack, const QString& previewFolder)
{
    QDir preview(previewFolder);
    // The whole folder goes, not only its files; if that fails nothing is unpacked, so an old
    // preview is never mixed with the new pack.
    if (preview.exists() && !preview.removeRecursively())
        return Outcome::failure(
            QStringLiteral("The preview folder %1 cannot be emptied.").arg(platform::shownPath(previewFolder)));
    if (const Outcome unpacked = platform::ExtractArchive(pack, previewFolder); !unpacked.ok())
        return Outcome::failure(
            QStringLiteral("The kit pack %1 cannot be previewed.\n%2").arg(platform::shownPath(pack), unpacked.error));
    return Outcome::success();
}

} // namespace liverybox
