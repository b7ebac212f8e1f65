#include "platform/core/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

#ifdef Q_OS_UNIX

// A folder of the user's own under the temporary folder: made with mode 0700, and taken when it is
// there only if it is a real folder that belongs to the user, so that no one else can hold or remove
// the user's locks. Empty when there is none to be had.
QString ownTemporaryFolder()
{
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("wicketfall-%1").arg(::getuid()));
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid())
        return {};
    if ((status.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return {};
    return folder;
}

// Whether `pid` names another live process that runs this program's executable. This process may
// bear the number of a run that crashed (a container numbers its processes alike at every start).
bool runsThisProgram(qint64 pid)
{
    if (pid <= 0 || pid == QCoreApplication::applicationPid() || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    const QString executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !executable.isEmpty()
        && QFileInfo(executable).fileName() == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

enum class Removal { Removed, Held, Failed };

// Removes the lock file at `path` unless a live holder has it: every holder keeps an exclusive native
// lock on its file for its life, which the system drops when the holder ends however it ends.
Removal removeUnlessHeld(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return Removal::Removed; // gone meanwhile
        // A lock that cannot even be read was not written by a holder of this program.
        if (errno == EACCES && ::unlink(name.constData()) == 0)
            return Removal::Removed;
        *error = QStringLiteral("The lock file %1 cannot be read.").arg(shown(path));
        return Removal::Failed;
    }
    Removal result = Removal::Held;
    struct stat opened = {};
    struct stat atPath = {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Unlinked only while it is still the file at that path: another start may have put its own
        // lock there since this one was opened.
        const bool same = ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &atPath) == 0
            && opened.st_dev == atPath.st_dev && opened.st_ino == atPath.st_ino;
        if (!S_ISREG(opened.st_mode)) {
            *error = QStringLiteral("The lock file %1 is not a file.").arg(shown(path));
            result = Removal::Failed;
        } else if (!same || ::unlink(name.constData()) == 0) {
            result = Removal::Removed;
        } else {
            *error = QStringLiteral("The lock file %1 left by an earlier run cannot be removed.").arg(shown(path));
            result = Removal::Failed;
        }
    }
    ::close(fd);
    return result;
}

#endif

} // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default; // QLockFile unlocks on destruction

QString SingleInstance::runtimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#ifdef Q_OS_UNIX
    // Qt gives none when the runtime folder belongs to someone else or cannot be made.
    if (runtime.isEmpty())
        return ownTemporaryFolder();
#endif
    return runtime;
}

bool SingleInstance::acquire(const QString& programName, const QString& lockFolder)
{
    if (holds())
        return true;
    m_error.clear();
    // A lock named relative to the working folder would let two instances run from two folders.
    if (lockFolder.isEmpty() || QDir::isRelativePath(lockFolder)) {
        m_error = QStringLiteral("There is no folder of the user's own to hold the lock.");
        return false;
    }
    const QString path = QDir(lockFolder).filePath(programName + QStringLiteral(".lock"));
    auto lock = std::make_unique<QLockFile>(path);
    // Staleness by age alone would hand a long-running instance's lock to the next start.
    lock->setStaleLockTime(0);
    // Qt takes over the lock of a holder it can tell is gone; what it cannot tell apart is judged here,
    // once, and the lock taken again when it was left over.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            return true;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            m_error = QStringLiteral("Cannot make the lock file %1.").arg(shown(path));
            return false;
        }
        if (attempt > 0 || !removeIfLeftOver(*lock, path))
            return false;
    }
    return false;
}

bool SingleInstance::removeIfLeftOver(QLockFile& lock, const QString& path)
{
#ifdef Q_OS_UNIX
    // Only a live holder that runs this program keeps the lock. An empty, garbled or unreadable lock,
    // one written on another host, or one naming a process that is gone or runs another program, is
    // left over, unless a live holder has it all the same.
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application) && host == QSysInfo::machineHostName() && runsThisProgram(pid))
        return false;
    return removeUnlessHeld(path, &m_error) == Removal::Removed;
#else
    // Windows keeps a live holder's lock file open without leave to delete it.
    Q_UNUSED(path);
    return lock.removeStaleLockFile();
#endif
}

void SingleInstance::release()
{
    m_lock.reset();
}

bool SingleInstance::holds() const
{
    return m_lock && m_lock->isLocked();
}

} // namespace platform
