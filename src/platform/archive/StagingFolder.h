#pragma once

#include "platform/core/Outcome.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;

namespace platform {

// New content for a folder, assembled out of sight beside it and moved in only once complete, so that
// the folder changes either wholly or not at all:
//
//     StagingFolder staging(presetFolder);
//     Outcome done = staging.unpack(shippedOverlays);
//     if (done.ok())
//         done = staging.unpack(pack); // its files replace the shipped ones of the same name
//     if (done.ok())
//         done = staging.moveIntoTarget();
//
// The staging folder is a hidden folder in the target's parent (created when missing), on the same file
// system, so that moving in is renaming. Names are matched without regard to letter case, as the
// game's folders come from Windows: within the staging folder a later file replaces an earlier one of
// the same name in any case, and in the target an existing file or folder keeps its spelling.
// Once a step has failed, every later step fails with the same reason. Whatever has not been moved in
// is removed with the object, and so are parent folders it created that stayed empty.
class StagingFolder
{
public:
    // `target` may use "\" or "/" and end with either. The game's folders are found without regard
    // to case by the caller (FileNames.h); names inside the target are matched here.
    explicit StagingFolder(const QString& target);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // The target as an absolute, clean path.
    const QString& target() const { return m_target; }

    // Every file and folder of a RAR or ZIP archive, refused whole when any entry is unsafe or damaged
    // (see ArchiveReader). An archive that holds no file is refused too.
    Outcome unpack(const QString& archive);
    // Every file and sub-folder of `folder`; anything that is neither file nor folder is refused by name.
    Outcome copyFrom(const QString& folder);
    // Merges what was staged into the target, replacing files of the same name and keeping the others;
    // creates the target when missing. When a move fails, those already made are undone.
    Outcome moveIntoTarget();

private:
    struct Move;

    Outcome fail(const Outcome& failure);
    Outcome usable() const;
    // The staged path of `components` as spelt on disk, its folders created; `name` is for messages.
    Outcome place(const QStringList& components, bool folder, const QString& name, QString* path);
    // Writes a staged file through `fill`, replacing an earlier one; every write, flush and close checked.
    template <typename Fill> Outcome writeFile(const QStringList& components, const QString& name, Fill fill);
    Outcome copyTree(const QString& folder, const QStringList& below);
    Outcome planMerge(const QString& staged, const QString& target, const QString& below, std::vector<Move>* moves);
    Outcome applyMoves(const std::vector<Move>& moves);

    struct Staged
    {
        QString path; // relative to the content folder, as spelt on disk
        bool folder = false;
    };

    QString m_target;
    QStringList m_createdParents; // outermost first
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_content;               // m_dir/new: what moves into the target
    QString m_displaced;             // m_dir/old: what it replaced, until the move is complete
    QHash<QString, Staged> m_staged; // by case-folded relative path
    QString m_error;                 // the first failure
    bool m_moved = false;
};

} // namespace platform
