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

#ifdef Q_OS_UNIX

#ifdef O_PATH
constexpr int searchOnly = O_PATH; // needs leave to pass through the folder, not to read it
#else
constexpr int searchOnly = O_RDONLY;
#endif

// Gives an entry of the user's own in `folder` the owner's access back, when it is of `type` (a link is
// never followed): what a chmod or a umask took from the owner. False when it is not such an entry.
bool giveOwnerAccessBack(int folder, const char* name, mode_t type, mode_t mode)
{
    struct stat status = {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && (status.st_mode & S_IFMT) == type
        && status.st_uid == ::geteuid() && ::fchmodat(folder, name, mode, AT_SYMLINK_NOFOLLOW) == 0;
}

// Opens the folder `name` in `parent` (AT_FDCWD for an absolute name) when it is a real folder of the
// user's own, and closes it to everyone else; -1 otherwise.
int openOwnFolder(int parent, const char* name)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int folder = ::openat(parent, name, flags);
    if (folder < 0 && errno == EACCES && giveOwnerAccessBack(parent, name, S_IFDIR, 0700))
        folder = ::openat(parent, name, flags);
    if (folder < 0)
        return -1;
    struct stat status = {};
    if (::fstat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()
        || ((status.st_mode & 0777) != 0700 && ::fchmod(folder, 0700) != 0)) {
        ::close(folder);
        return -1;
    }
    return folder;
}

QString notAFileText(const QString& path)
{
    return QStringLiteral("The lock file %1 is not a file.").arg(shown(path));
}

// What stands in the lock file's place when it could not be opened, for the message.
QString unopenedText(int folder, const char* name, const QString& path, int error)
{
    struct stat status = {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode))
        return notAFileText(path);
    return QStringLiteral("The lock file %1 cannot be opened: %2")
        .arg(shown(path), QString::fromLocal8Bit(std::strerror(error)));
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
    // A relative runtime folder would be a different folder in every working folder.
    if (!places.runtime.isEmpty() && QDir::isAbsolutePath(places.runtime)) {
        const QString path = QDir::cleanPath(places.runtime);
        folder.m_descriptor = openOwnFolder(AT_FDCWD, QFile::encodeName(path).constData());
        if (folder.isOpen()) {
            folder.m_path = path;
            return folder;
        }
    }
    if (!places.temporary.isEmpty() && QDir::isAbsolutePath(places.temporary)) {
        // The temporary folder itself may be a link, as it is on some systems.
        const QString temporaryPath = QDir::cleanPath(places.temporary);
        const int temporary =
            ::open(QFile::encodeName(temporaryPath).constData(), searchOnly | O_DIRECTORY | O_CLOEXEC);
        if (temporary >= 0) {
            const QString name = QStringLiteral("wicketfall-%1").arg(::geteuid());
            const QByteArray encoded = QFile::encodeName(name);
            // Anyone may have made it first, so it is taken only as openOwnFolder finds it.
            if (::mkdirat(temporary, encoded.constData(), 0700) == 0 || errno == EEXIST)
                folder.m_descriptor = openOwnFolder(temporary, encoded.constData());
            ::close(temporary);
            if (folder.isOpen()) {
                folder.m_path = QDir(temporaryPath).filePath(name);
                return folder;
            }
        }
    }
    folder.m_error = noFolderText;
    return folder;
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::lockIn(const LockFolder& folder, const QString& fileName)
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
    if (lock < 0) {
        const int error = errno;
        m_error = unopenedText(folder.m_descriptor, name.constData(), path, error);
        return false;
    }
    struct stat status = {};
    if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        m_error = S_ISREG(status.st_mode) ? QStringLiteral("The lock file %1 belongs to another user.").arg(shown(path))
                                          : notAFileText(path);
        ::close(lock);
        return false;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lock);
        // Another holder has it; anything else leaves the lock unchecked.
        if (error != EWOULDBLOCK)
            m_error = QStringLiteral("The lock file %1 cannot be locked: %2")
                          .arg(shown(path), QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    m_descriptor = lock;
    return true;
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
    for (const QString& place : {places.runtime, places.temporary}) {
        if (!place.isEmpty() && QDir::isAbsolutePath(place) && QDir(place).exists()) {
            folder.m_path = QDir::cleanPath(place);
            return folder;
        }
    }
    folder.m_error = noFolderText;
    return folder;
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default; // QLockFile unlocks on destruction

bool SingleInstance::lockIn(const LockFolder& folder, const QString& fileName)
{
    const QString path = QDir(folder.path()).filePath(fileName);
    auto lock = std::make_unique<QLockFile>(path);
    // Staleness by age alone would hand a long-running instance's lock to the next start.
    lock->setStaleLockTime(0);
    // Windows keeps a live holder's lock file open without leave to delete it, so only a left-over one
    // can be removed.
    if (!lock->tryLock(0)
        && !(lock->error() == QLockFile::LockFailedError && lock->removeStaleLockFile() && lock->tryLock(0))) {
        if (lock->error() != QLockFile::LockFailedError)
            m_error = QStringLiteral("Cannot make the lock file %1.").arg(shown(path));
        return false;
    }
    m_lock = std::move(lock);
    return true;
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

bool SingleInstance::acquire(const QString& programName, const LockFolder& folder)
{
    if (holds())
        return true;
    m_error.clear();
    if (!folder.isOpen()) {
        m_error = folder.error();
        return false;
    }
    return lockIn(folder, programName + QStringLiteral(".lock"));
}

bool SingleInstance::acquire(const QString& programName, const LockPlaces& places)
{
    return acquire(programName, LockFolder::open(places));
}

} // namespace platform
