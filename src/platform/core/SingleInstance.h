#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// Where a user's locks may lie: the user's runtime folder, used when it is an absolute path to a
// folder of the user's own with mode 0700, and otherwise a folder of the user's own,
// "wicketfall-<user id>", made under the temporary folder. Tests give folders of their own in place
// of the machine's.
struct LockPlaces
{
    QString runtime;
    QString temporary;

    // XDG_RUNTIME_DIR and the temporary folder (TMPDIR, or /tmp) as they are set.
    static LockPlaces ofThisUser();
};

// The folder that holds the locks, opened and checked once; every lock in it is taken through that
// opening, so the folder cannot be swapped for another between its check and its use.
class LockFolder
{
public:
    // The runtime folder, else the user's own folder under the temporary folder, made when missing.
    // Either is taken only when it is a real folder (not a link) of the user's own. The runtime folder
    // must be closed to everyone else already and is never changed; the user's own folder is closed to
    // them here, and only in a temporary folder where no one but its owner (the user or root) can
    // rename it: one that others may write in needs the sticky bit.
    static LockFolder open(const LockPlaces& places);

    LockFolder(LockFolder&& other) noexcept;
    LockFolder& operator=(LockFolder&& other) noexcept;
    ~LockFolder();

    bool isOpen() const;
    const QString& path() const { return m_path; }
    // Why no folder could be opened.
    const QString& error() const { return m_error; }

private:
    friend class SingleInstance;
    LockFolder() = default;

#ifdef Q_OS_UNIX
    int m_descriptor = -1;
#endif
    QString m_path;
    QString m_error;
    bool m_inRuntime = false;
};

// Tells whether another instance of a program runs, by the system's advisory lock on the file
// "<program>.lock" in the user's lock folder, which the running instance holds for its life:
//
//     platform::SingleInstance instance; // lives as long as the program
//     if (!instance.acquire(QStringLiteral("Liverybox")))
//         ... instance.error() is empty when another instance holds the lock ...
//
// Whoever holds the lock runs; the system lets go of it when the holder ends, crashed or not. The file
// is never removed and what it holds does not matter, so a start can never take a lock from another
// start by removing or replacing its file.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object now holds the lock, or held it already. False when another holder, in this
    // process or another, has it; or when the lock cannot be checked (no folder of the user's own,
    // something other than a file of the user's own in the lock's place, a file it may not open), and
    // then error() says why. When the lock file cannot be made in the runtime folder, the temporary
    // place is tried; a lock taken in the runtime folder is let go again, and the start refused, while
    // another start holds the lock in the temporary place.
    bool acquire(const QString& programName, const LockPlaces& places = LockPlaces::ofThisUser());
    // The same in `folder` alone.
    bool acquire(const QString& programName, const LockFolder& folder);
    void release();
    bool holds() const;
    const QString& error() const { return m_error; }

private:
    // NotMade: no lock file stands in the folder and none could be made there; error() says why.
    enum class Outcome { Held, Refused, Unchecked, NotMade };

    Outcome take(const QString& programName, const LockFolder& folder);
    // Takes the lock on the file `fileName` in `folder`, which is open.
    Outcome lockIn(const LockFolder& folder, const QString& fileName);

#ifdef Q_OS_UNIX
    int m_descriptor = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    QString m_error;
};

} // namespace platform
