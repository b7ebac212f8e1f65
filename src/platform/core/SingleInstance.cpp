#include "platform/core/SingleInstance.h"

#include <QDir>
#include <QFile>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#include <QStandardPaths>
#endif

namespace platform {

namespace {

const QString noFolderText = QStringLiteral("There is no folder of the user's own to hold the lock.");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString lockFileName(const QString& programName)
{
    return programName + QStringLiteral(".lock");
}

#ifdef Q_OS_UNIX

#ifdef O_PATH
constexpr int searchOnly = O_PATH; // needs leave to pass through the folder, not to read it
#else
constexpr int searchOnly = O_RDONLY;
#endif

// Gives an entry of the user's own in `folder` the owner's access back, when it is of `type` (a link is
// never followed): what a chmod or a umask took from the owner. False when it is not such an entry, or
// when it is a file with other names, whose modes would change with it.
bool giveOwnerAccessBack(int folder, const char* name, mode_t type, mode_t mode)
{
    struct stat status = {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && (status.st_mode & S_IFMT) == type
        && status.st_uid == ::geteuid() && (type == S_IFDIR || status.st_nlink == 1)
        && ::fchmodat(folder, name, mode, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whose folder it is taken as: the program's own it may close to others; anyone else's mode stands.
enum class Maker { Program, Other };

// Opens the folder `name` in `parent` (AT_FDCWD for an absolute name) when it is a real folder of the
// user's own that no one else may use (mode 0700); -1 otherwise. Only the program's own folder is
// given that mode when it lacks it.
int openPrivateFolder(int parent, const char* name, Maker maker)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int folder = ::openat(parent, name, flags);
    if (folder < 0 && errno == EACCES && maker == Maker::Program && giveOwnerAccessBack(parent, name, S_IFDIR, 0700))
        folder = ::openat(parent, name, flags);
    if (folder < 0)
        return -1;
    struct stat status = {};
    if (::fstat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()
        || ((status.st_mode & 0777) != 0700 && (maker != Maker::Program || ::fchmod(folder, 0700) != 0))) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// Whether no one but the user and root can rename or remove what the user keeps in `folder`: its owner
// is one of them, and anyone else who may write in it is held back by the sticky bit.
bool keepsOthersOut(int folder)
{
    struct stat status = {};
    return ::fstat(folder, &status) == 0 && (status.st_uid == ::geteuid() || status.st_uid == 0)
        && ((status.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (status.st_mode & S_ISVTX) != 0);
}

struct OwnFolder
{
    int descriptor = -1;
    QString path;
};

// The user's own folder "wicketfall-<user id>" under the absolute folder `temporary`, opened as
// openPrivateFolder takes it. The program makes it when missing; a mere look (Maker::Other) makes and
// changes nothing.
OwnFolder openOwnFolder(const QString& temporary, Maker maker)
{
    if (temporary.isEmpty() || !QDir::isAbsolutePath(temporary))
        return {};
    // The temporary folder itself may be a link, as it is on some systems.
    const QString temporaryPath = QDir::cleanPath(temporary);
    const int parent = ::open(QFile::encodeName(temporaryPath).constData(), searchOnly | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return {};
    const QString name = QStringLiteral("wicketfall-%1").arg(::geteuid());
    const QByteArray encoded = QFile::encodeName(name);
    OwnFolder own;
    // Where another user could rename the user's folder away, the next start would make a new one and
    // not see this start's lock. Anyone may have made it first, so it is taken only as openPrivateFolder
    // finds it.
    if (keepsOthersOut(parent)
        && (maker == Maker::Other || ::mkdirat(parent, encoded.constData(), 0700) == 0 || errno == EEXIST))
        own.descriptor = openPrivateFolder(parent, encoded.constData(), maker);
    ::close(parent);
    if (own.descriptor >= 0)
        own.path = QDir(temporaryPath).filePath(name);
    return own;
}

// Whether a running start holds the lock file `name` in `folder`. Only an existing file of the user's own
// is looked at, never through a link and never waiting on a pipe; nothing is made or changed.
bool heldIn(int folder, const char* name)
{
    const int lock = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (lock < 0)
        return false;
    struct stat status = {};
    // A shared lock is refused only while someone holds the lock; closing lets go of it at once.
    const bool held = ::fstat(lock, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
        && ::flock(lock, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(lock);
    return held;
}

// Whether a start holds the program's lock in the user's own folder under `temporary`: one that found the
// runtime folder unable to take a file went there.
bool heldInTemporaryPlace(const QString& programName, const QString& temporary)
{
    const OwnFolder own = openOwnFolder(temporary, Maker::Other);
    if (own.descriptor < 0)
        return false;
    const bool held = heldIn(own.descriptor, QFile::encodeName(lockFileName(programName)).constData());
    ::close(own.descriptor);
    return held;
}

// What went wrong with the lock file at `path`, for the message: `failure` says what, `error` why.
QString failedText(const QString& path, const char* failure, int error)
{
    return QStringLiteral("The lock file %1 %2: %3")
        .arg(shown(path), QLatin1String(failure), QString::fromLocal8Bit(std::strerror(error)));
}

// Why the entry with `status` at the lock file's place cannot be the lock, or nothing when it can.
QString unfitText(const struct stat& status, const QString& path)
{
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("The lock file %1 is not a file.").arg(shown(path));
    if (status.st_uid != ::geteuid())
        return QStringLiteral("The lock file %1 belongs to another user.").arg(shown(path));
    return {};
}

#else

// Only a start on Unix looks for a lock anywhere but in its one folder.
bool heldInTemporaryPlace(const QString&, const QString&)
{
    return false;
}

#endif

} // namespace

LockFolder::LockFolder(LockFolder&& other) noexcept
{
    *this = std::move(other);
}

LockFolder::~LockFolder()
{
#ifdef Q_OS_UNIX
    if (m_descriptor >= 0)
        ::close(m_descriptor);
#endif
}

#ifdef Q_OS_UNIX

LockPlaces LockPlaces::ofThisUser()
{
    // As they are set: Qt would take a relative one from the working folder, so that two starts in two
    // folders would not see each other's lock.
    const QString temporary = qEnvironmentVariable("TMPDIR");
    return {qEnvironmentVariable("XDG_RUNTIME_DIR"), temporary.isEmpty() ? QStringLiteral("/tmp") : temporary};
}

LockFolder& LockFolder::operator=(LockFolder&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
        m_inRuntime = other.m_inRuntime;
    }
    return *this;
}

bool LockFolder::isOpen() const
{
    return m_descriptor >= 0;
}

LockFolder LockFolder::open(const LockPlaces& places)
{
    LockFolder folder;
    // A relative runtime folder would be a different folder in every working folder. The runtime
    // folder is the user's or the system's: used only as a runtime folder must be, never changed.
    if (!places.runtime.isEmpty() && QDir::isAbsolutePath(places.runtime)) {
        const QString path = QDir::cleanPath(places.runtime);
        folder.m_descriptor = openPrivateFolder(AT_FDCWD, QFile::encodeName(path).constData(), Maker::Other);
        if (folder.isOpen()) {
            folder.m_path = path;
            folder.m_inRuntime = true;
            return folder;
        }
    }
    if (const OwnFolder own = openOwnFolder(places.temporary, Maker::Program); own.descriptor >= 0) {
        folder.m_descriptor = own.descriptor;
        folder.m_path = own.path;
        return folder;
    }
    folder.m_error = noFolderText;
    return folder;
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    release();
}

SingleInstance::Outcome SingleInstance::lockIn(const LockFolder& folder, const QString& fileName)
{
    const QString path = QDir(folder.path()).filePath(fileName);
    const QByteArray name = QFile::encodeName(fileName);
    // Never through a link, and never waiting on a named pipe.
    const int flags = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int lock = ::openat(folder.m_descriptor, name.constData(), flags, 0600);
    // A lock file of the user's own that the user cannot read (a chmod, or a umask that left the owner
    // out) gets its mode back and is opened: a holder may have it, and removing it would let two run.
    if (lock < 0 && errno == EACCES && giveOwnerAccessBack(folder.m_descriptor, name.constData(), S_IFREG, 0600))
        lock = ::openat(folder.m_descriptor, name.constData(), flags, 0600);
    struct stat status = {};
    if (lock < 0) {
        const int error = errno;
        const bool standing = ::fstatat(folder.m_descriptor, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        m_error = standing ? unfitText(status, path) : QString();
        if (m_error.isEmpty())
            m_error = failedText(path, "cannot be opened", error);
        // With nothing in its place, the file could not be made there: another place may do.
        return standing ? Outcome::Unchecked : Outcome::NotMade;
    }
    m_error = ::fstat(lock, &status) == 0 ? unfitText(status, path) : failedText(path, "cannot be opened", errno);
    if (!m_error.isEmpty()) {
        ::close(lock);
        return Outcome::Unchecked;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lock);
        // Another holder has it; anything else leaves the lock unchecked.
        if (error == EWOULDBLOCK)
            return Outcome::Refused;
        m_error = failedText(path, "cannot be locked", error);
        return Outcome::Unchecked;
    }
    m_descriptor = lock;
    return Outcome::Held;
}

void SingleInstance::release()
{
    // Closing lets go of the lock; the file stays for the next holder.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

bool SingleInstance::holds() const
{
    return m_descriptor >= 0;
}

#else

LockPlaces LockPlaces::ofThisUser()
{
    return {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QDir::tempPath()};
}

LockFolder& LockFolder::operator=(LockFolder&& other) noexcept
{
    m_path = std::move(other.m_path);
    m_error = std::move(other.m_error);
    m_inRuntime = other.m_inRuntime;
    return *this;
}

bool LockFolder::isOpen() const
{
    return !m_path.isEmpty();
}

LockFolder LockFolder::open(const LockPlaces& places)
{
    // The user's profile folders are the user's own already.
    LockFolder folder;
    for (const QString* place : {&places.runtime, &places.temporary}) {
        if (!place->isEmpty() && QDir::isAbsolutePath(*place) && QDir(*place).exists()) {
            folder.m_path = QDir::cleanPath(*place);
            folder.m_inRuntime = place == &places.runtime;
            return folder;
        }
    }
    folder.m_error = noFolderText;
    return folder;
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default; // QLockFile unlocks on destruction

SingleInstance::Outcome SingleInstance::lockIn(const LockFolder& folder, const QString& fileName)
{
    const QString path = QDir(folder.path()).filePath(fileName);
    auto lock = std::make_unique<QLockFile>(path);
    // Staleness by age alone would hand a long-running instance's lock to the next start.
    lock->setStaleLockTime(0);
    // Windows keeps a live holder's lock file open without leave to delete it, so only a left-over one
    // can be removed.
    if (!lock->tryLock(0)
        && !(lock->error() == QLockFile::LockFailedError && lock->removeStaleLockFile() && lock->tryLock(0))) {
        if (lock->error() == QLockFile::LockFailedError)
            return Outcome::Refused;
        m_error = QStringLiteral("Cannot make the lock file %1.").arg(shown(path));
        return Outcome::Unchecked;
    }
    m_lock = std::move(lock);
    return Outcome::Held;
}

void SingleInstance::release()
{
    m_lock.reset();
}

bool SingleInstance::holds() const
{
    return m_lock && m_lock->isLocked();
}

#endif

SingleInstance::Outcome SingleInstance::take(const QString& programName, const LockFolder& folder)
{
    m_error.clear();
    if (!folder.isOpen()) {
        m_error = folder.error();
        return Outcome::Unchecked;
    }
    return lockIn(folder, lockFileName(programName));
}

bool SingleInstance::acquire(const QString& programName, const LockFolder& folder)
{
    return holds() || take(programName, folder) == Outcome::Held;
}

bool SingleInstance::acquire(const QString& programName, const LockPlaces& places)
{
    if (holds())
        return true;
    const LockFolder folder = LockFolder::open(places);
    const Outcome outcome = take(programName, folder);
    // A runtime folder that cannot take a new file (mounted read-only, full) holds no one's lock: every
    // start that finds it so goes on to the temporary place. Without a folder there, the runtime
    // folder's reason stands.
    if (outcome == Outcome::NotMade && folder.m_inRuntime) {
        const LockFolder temporary = LockFolder::open({QString(), places.temporary});
        return temporary.isOpen() && take(programName, temporary) == Outcome::Held;
    }
    // A start that went there runs on once the runtime folder takes files again: while it holds its lock,
    // this start is the second one.
    if (outcome == Outcome::Held && folder.m_inRuntime && heldInTemporaryPlace(programName, places.temporary)) {
        release();
        return false;
    }
    return outcome == Outcome::Held;
}

} // namespace platform
