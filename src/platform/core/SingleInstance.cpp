#include "platform/core/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default; // QLockFile unlocks on destruction

QString SingleInstance::runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstance::acquire(const QString& programName, const QString& lockFolder)
{
    if (holds())
        return true;
    m_error.clear();
    const QString path = QDir(lockFolder).filePath(programName + QStringLiteral(".lock"));
    auto lock = std::make_unique<QLockFile>(path);
    // Staleness by age alone would hand a long-running instance's lock to the next start.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError)
        m_error = QStringLiteral("Cannot make the lock file %1.").arg(QDir::toNativeSeparators(path));
    return false;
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
