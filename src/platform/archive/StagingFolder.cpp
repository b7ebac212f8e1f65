/*
 * Builds a new set of files in a hidden staging folder beside a target folder, then puts them into
 * the target by renames. The constructor resolves the target, creates any missing parent folders
 * and makes the staging folder with a "new" subfolder for content and an "old" one for files the
 * merge displaces. unpack and copyFrom fill "new" through place, which records each path
 * case-folded, so names that differ only in case land on one spelling and a file-folder clash is
 * refused. moveIntoTarget renames "new" to the target, or merges it into an existing target after
 * planning every move. The first failure is kept and fails every later call.
 */
#include "platform/archive/StagingFolder.h"

#include "platform/archive/ArchiveReader.h"
#include "platform/core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace platform {

namespace {

fs::path fsPath(const QString& path)
{
    // Built from UTF-16, so no name passes through a narrow-string conversion on its way to
    // std::filesystem.
    return fs::path(path.toStdU16String());
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString quotedPath(const QString& path)
{
    return quoted(shownPath(path));
}

QString joined(const QString& folder, const QString& name)
{
    // An empty folder means the top level, so joined("", "a") is "a" rather than "/a".
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QString why(const std::error_code& error)
{
    return QString::fromStdString(error.message());
}

struct Listed
{
    QString name;
    fs::file_type type; // of the entry itself: a link is a link, not what it points to
};

// A folder's entries sorted by name, so that every run works in the same order.
Outcome listFolder(const QString& folder, QList<Listed>* entries)
{
    std::error_code error;
    // Stops at the first error from opening or stepping; entries read before it stay appended, but
    // the call fails.
    for (fs::directory_iterator it(fsPath(folder), error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // symlink_status does not follow links; a type that cannot be read becomes unknown, which
        // copyTree refuses.
        const fs::file_type type = it->symlink_status(typeError).type();
        entries->append(
            {QString::fromStdU16String(it->path().filename().u16string()), typeError ? fs::file_type::unknown : type});
    }
    if (error)
        return Outcome::failure(QStringLiteral("Cannot read the folder %1: %2").arg(quotedPath(folder), why(error)));
    // QString's < compares UTF-16 code units, so the order does not depend on locale.
    std::sort(entries->begin(), entries->end(), [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return Outcome::success();
}

Outcome cannotWrite(const QString& name, const QString& reason)
{
    return Outcome::failure(QStringLiteral("Cannot write %1: %2").arg(quoted(name), reason));
}

template <typename Write> Outcome copyContent(const QString& source, const QString& name, const Write& write)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Outcome::failure(QStringLiteral("Cannot read %1: %2").arg(quoted(name), in.errorString()));
    // One 256 KiB buffer serves every chunk; read returns -1 on error and 0 only at the end.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0)
            return Outcome::failure(QStringLiteral("Cannot read %1: %2").arg(quoted(name), in.errorString()));
        if (read == 0)
            return Outcome::success();
        if (const Outcome written = write(buffer.constData(), read); !written.ok())
            return written;
    }
}

} // namespace

// One rename of the merge: a staged file or folder to its place in the target, after the file it
// replaces has been moved aside.
struct StagingFolder::Move
{
    QString staged;
    QString destination;
    // Set when the destination already holds a file, which applyMoves first renames into the "old"
    // folder.
    bool replaces = false;
};

StagingFolder::StagingFolder(const QString& target)
{
    // Backslashes become slashes before cleanPath, so "kits\a\" and "kits/a" resolve to the same
    // absolute path.
    QString path = target;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_target = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const QFileInfo info(m_target);
    // A path with no last component, such as "/", has no name to stage after.
    if (info.fileName().isEmpty()) {
        m_error = QStringLiteral("Files cannot be put into place in %1.").arg(quotedPath(m_target));
        return;
    }

    const QString parent = info.path();
    QStringList missing;
    // Climbs to the nearest existing ancestor, prepending, so for /a/b/c with only /a present the
    // list is /a/b then /a/b/c, created outer first.
    for (QString folder = parent; !QFileInfo::exists(folder); folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString& folder : std::as_const(missing)) {
        std::error_code error;
        fs::create_directory(fsPath(folder), error);
        if (error) {
            m_error = QStringLiteral("Cannot create the folder %1: %2").arg(quotedPath(folder), why(error));
            return;
        }
        // Recorded so that the destructor can remove them again if they stay empty.
        m_createdParents.append(folder);
    }

    // Hidden, and named after the target, so that one left behind by a power cut explains itself.
    m_dir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/.") + info.fileName().left(64)
                                            + QStringLiteral(".staging-XXXXXX"));
    // QTemporaryDir fills in the XXXXXX; the target's name is cut to 64 characters, and the folder
    // sits in the target's parent, beside the target.
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("Cannot make a folder in %1: %2").arg(quotedPath(parent), m_dir->errorString());
        return;
    }
    // "new" holds what is staged; "old" receives target files that the merge replaces, and both go
    // with the temporary folder.
    m_content = m_dir->filePath(QStringLiteral("new"));
    m_displaced = m_dir->filePath(QStringLiteral("old"));
    for (const QString& folder : {m_content, m_displaced}) {
        std::error_code error;
        fs::create_directory(fsPath(folder), error);
        if (error) {
            m_error = QStringLiteral("Cannot make a folder in %1: %2").arg(quotedPath(parent), why(error));
            return;
        }
    }
}

StagingFolder::~StagingFolder()
{
    // The staging folder goes first: it sits in the innermost created parent and would otherwise
    // keep that parent from being empty.
    m_dir.reset();
    // Only the empty ones go: a target moved in keeps its parents.
    for (auto folder = m_createdParents.crbegin(); folder != m_createdParents.crend(); ++folder)
        QDir().rmdir(*folder);
}

Outcome StagingFolder::fail(const Outcome& failure)
{
    // Only the first failure is kept, and usable reports it for every later call.
    if (m_error.isEmpty())
        m_error = failure.error;
    return failure;
}

Outcome StagingFolder::usable() const
{
    if (!m_error.isEmpty())
        return Outcome::failure(m_error);
    // After a successful move the content folder has been renamed away, so nothing more can be
    // staged or moved.
    if (m_moved)
        return Outcome::failure(QStringLiteral("The staged files are in place already."));
    return Outcome::success();
}

Outcome StagingFolder::place(const QStringList& components, bool folder, const QString& name, QString* path)
{
    // key is the case-folded path so far and spelt the path as first spelt; after "Docs/a.txt",
    // the entry "DOCS/A.TXT" finds both keys and writes to "Docs/a.txt" again.
    QString key;
    QString spelt;
    for (qsizetype i = 0; i < components.size(); ++i) {
        // Every component but the last must be a folder; the last is a folder only when folder is
        // set.
        const bool needsFolder = folder || i + 1 < components.size();
        key += QLatin1Char('/') + components[i].toCaseFolded();
        if (const auto found = m_staged.constFind(key); found != m_staged.cend()) {
            spelt = found->path;
            if (found->folder != needsFolder)
                return fail(Outcome::failure(
                    QStringLiteral("%1 is both a file and a folder (in %2).").arg(quoted(spelt), quoted(name))));
            // Already made, so it is reused with its first spelling.
            continue;
        }
        spelt = joined(spelt, components[i]);
        if (needsFolder) {
            std::error_code error;
            fs::create_directory(fsPath(joined(m_content, spelt)), error);
            if (error)
                return fail(cannotWrite(name, why(error)));
        }
        // Files are recorded too, so a later entry that uses a staged file as a folder, or the
        // reverse, is refused.
        m_staged.insert(key, {spelt, needsFolder});
    }
    *path = joined(m_content, spelt);
    return Outcome::success();
}

template <typename Fill> Outcome StagingFolder::writeFile(const QStringList& components, const QString& name, Fill fill)
{
    QString path;
    if (const Outcome placed = place(components, false, name, &path); !placed.ok())
        return placed;
    // Unbuffered: every write reaches the system at once, so its failure is seen by the write itself.
    QFile out(path);
    // Truncate matters when place returns a file staged earlier under the same folded name: the
    // later entry's content replaces it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(cannotWrite(name, out.errorString()));
    const auto write = [&out, &name](const char* data, qint64 size) {
        // A short write (a disk filling up) is followed by one that fails and says why.
        while (size > 0) {
            const qint64 written = out.write(data, size);
            // A zero or negative count ends the loop with the device's error, so the loop cannot
            // spin on a full disk.
            if (written <= 0)
                return cannotWrite(name, out.errorString());
            data += written;
            size -= written;
        }
        return Outcome::success();
    };
    if (const Outcome filled = fill(write); !filled.ok())
        return fail(filled);
    // The error state is read after close, so a failure recorded while closing is caught too.
    out.close();
    if (out.error() != QFileDevice::NoError)
        return fail(cannotWrite(name, out.errorString()));
    return Outcome::success();
}

Outcome StagingFolder::unpack(const QString& archive)
{
    if (const Outcome ready = usable(); !ready.ok())
        return ready;
    ArchiveReader reader(archive);
    if (const Outcome opened = reader.open(); !opened.ok())
        return fail(opened);
    // Folders do not count, so an archive of empty folders is refused below.
    bool anyFile = false;
    for (;;) {
        ArchiveReader::Entry entry;
        bool atEnd = false;
        if (const Outcome read = reader.next(&entry, &atEnd); !read.ok())
            return fail(read);
        if (atEnd)
            break;
        QString path;
        const Outcome staged = entry.folder
            ? place(entry.components, true, entry.name, &path)
            : writeFile(entry.components, entry.name, [&reader](const auto& write) { return reader.copyData(write); });
        // place and writeFile have already recorded the failure through fail.
        if (!staged.ok())
            return staged;
        anyFile = anyFile || !entry.folder;
    }
    // An empty or unrecognised pack must never replace a kit.
    if (!anyFile)
        return fail(Outcome::failure(QStringLiteral("The archive holds no file.")));
    return Outcome::success();
}

Outcome StagingFolder::copyFrom(const QString& folder)
{
    if (const Outcome ready = usable(); !ready.ok())
        return ready;
    // Checked here so that a missing source gets a plain message rather than a listing error.
    if (!QFileInfo(folder).isDir())
        return fail(Outcome::failure(QStringLiteral("The folder %1 does not exist.").arg(quotedPath(folder))));
    return copyTree(folder, {});
}

Outcome StagingFolder::copyTree(const QString& folder, const QStringList& below)
{
    QList<Listed> entries;
    if (const Outcome listed = listFolder(folder, &entries); !listed.ok())
        return fail(listed);
    for (const Listed& entry : std::as_const(entries)) {
        // components grows by one name per level, e.g. {"lib", "x.so"}, and gives both the staged
        // place and the name shown in messages.
        const QStringList components = below + QStringList{entry.name};
        const QString name = components.join(QLatin1Char('/'));
        const QString source = joined(folder, entry.name);
        Outcome copied;
        // Types come from symlink_status, so a link to a folder or to a file falls to the last
        // branch and fails.
        if (entry.type == fs::file_type::directory) {
            QString path;
            copied = place(components, true, name, &path);
            // Children are copied only after the folder itself is placed, so a clash stops the
            // descent.
            if (copied.ok())
                copied = copyTree(source, components);
        } else if (entry.type == fs::file_type::regular) {
            copied = writeFile(components, name, [&](const auto& write) { return copyContent(source, name, write); });
        } else {
            copied = fail(Outcome::failure(QStringLiteral("%1 is %2; only files and folders are copied.")
                                               .arg(quoted(name), describeFileType(entry.type))));
        }
        if (!copied.ok())
            return copied;
    }
    return Outcome::success();
}

Outcome StagingFolder::moveIntoTarget()
{
    if (const Outcome ready = usable(); !ready.ok())
        return ready;
    std::error_code error;
    const fs::path target = fsPath(m_target);
    // The target itself may be a link to the folder: the caller named it.
    const fs::file_status status = fs::status(target, error);
    if (!fs::exists(status) && !fs::exists(fs::symlink_status(target, error))) {
        // With nothing at the target, the whole content goes in with one rename.
        fs::rename(fsPath(m_content), target, error);
        if (error)
            return fail(Outcome::failure(QStringLiteral("Cannot create %1: %2").arg(quotedPath(m_target), why(error))));
        m_moved = true;
        return Outcome::success();
    }
    if (!fs::is_directory(status))
        return fail(Outcome::failure(QStringLiteral("%1 is not a folder.").arg(quotedPath(m_target))));

    std::vector<Move> moves;
    // Every clash is found before any rename, so a refused merge leaves the target untouched.
    if (const Outcome planned = planMerge(m_content, m_target, {}, &moves); !planned.ok())
        return fail(planned);
    if (const Outcome applied = applyMoves(moves); !applied.ok())
        return fail(applied);
    m_moved = true;
    return Outcome::success();
}

// Matches each staged name with the target's entries without regard to case (an exact match first),
// and finds every clash of file with folder before anything moves.
Outcome StagingFolder::planMerge(const QString& staged, const QString& target, const QString& below,
                                 std::vector<Move>* moves)
{
    QList<Listed> stagedEntries;
    QList<Listed> targetEntries;
    if (const Outcome listed = listFolder(staged, &stagedEntries); !listed.ok())
        return listed;
    if (const Outcome listed = listFolder(target, &targetEntries); !listed.ok())
        return listed;
    QHash<QString, const Listed*> byName;
    QHash<QString, const Listed*> byFoldedName; // of two spellings, either will do
    for (const Listed& entry : std::as_const(targetEntries)) {
        // byName is tried first in the lookup below; byFoldedName keeps the last target entry of
        // each folded name.
        byName.insert(entry.name, &entry);
        byFoldedName.insert(entry.name.toCaseFolded(), &entry);
    }

    for (const Listed& entry : std::as_const(stagedEntries)) {
        const QString name = joined(below, entry.name);
        const QString from = joined(staged, entry.name);
        // An exact name first, then any spelling that folds the same: staged "Readme.txt" against
        // a target "README.TXT" replaces that file and keeps the target's spelling.
        const Listed* existing = byName.value(entry.name, byFoldedName.value(entry.name.toCaseFolded()));
        if (!existing) {
            // A staged entry with no counterpart, folder or file, moves in with one rename.
            moves->push_back({from, joined(target, entry.name), false});
            continue;
        }
        const QString to = joined(target, existing->name);
        const bool isFolder = entry.type == fs::file_type::directory;
        // A link in the target is listed as a link, so it is not a folder here even when it points
        // to one.
        const bool existingIsFolder = existing->type == fs::file_type::directory;
        if (isFolder && existingIsFolder) {
            // Folders on both sides merge level by level, with name carrying the relative path for
            // messages.
            if (const Outcome merged = planMerge(from, to, name, moves); !merged.ok())
                return merged;
        } else if (isFolder) {
            return Outcome::failure(QStringLiteral("The folder %1 cannot replace %2, which is not a folder.")
                                        .arg(quoted(name), quotedPath(to)));
        } else if (existingIsFolder) {
            return Outcome::failure(
                QStringLiteral("The file %1 cannot replace the folder %2.").arg(quoted(name), quotedPath(to)));
        } else {
            moves->push_back({from, to, true});
        }
    }
    return Outcome::success();
}

// Renames are all but certain on one file system once planned; should one fail all the same (a file
// in use, a mount point inside the target), those made are undone so the target is as it was.
Outcome StagingFolder::applyMoves(const std::vector<Move>& moves)
{
    std::vector<std::pair<fs::path, fs::path>> made; // from, to
    const auto rename = [&made](const QString& from, const QString& to, std::error_code& error) {
        fs::rename(fsPath(from), fsPath(to), error);
        if (!error)
            made.emplace_back(fsPath(from), fsPath(to));
    };
    const auto undo = [&made](const QString& reason) {
        bool restored = true;
        for (auto move = made.crbegin(); move != made.crend(); ++move) {
            std::error_code error;
            // Undone newest first, so a displaced file returns only after the staged file has left
            // its place.
            fs::rename(move->second, move->first, error);
            // A failed undo does not stop the rest; it only adds a note to the message.
            restored = restored && !error;
        }
        return Outcome::failure(restored ? reason
                                         : reason + QStringLiteral(" The folder could not be put back as it was."));
    };

    // Displaced files go to old/0, old/1 and so on, so replaced names never collide there.
    int displaced = 0;
    for (const Move& move : moves) {
        std::error_code error;
        if (move.replaces) {
            // The replaced file is moved aside before the staged one takes its name, and rename
            // records it so that undo can restore it.
            rename(move.destination, m_displaced + QLatin1Char('/') + QString::number(displaced++), error);
            if (error)
                return undo(QStringLiteral("Cannot replace %1: %2").arg(quotedPath(move.destination), why(error)));
        }
        rename(move.staged, move.destination, error);
        if (error)
            return undo(QStringLiteral("Cannot move a file to %1: %2").arg(quotedPath(move.destination), why(error)));
    }
    return Outcome::success();
}

} // namespace platform
