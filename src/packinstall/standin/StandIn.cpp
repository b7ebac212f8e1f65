/*
 * Provides the platform's exact-name file check and its single-instance lock, a QLockFile in the
 * given folder held for as long as the SingleInstance object lives.
 */
#include "platform/core/Presence.h"
#include "platform/core/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

bool isPresentExactly(const QString& folder, const QString& name)
{
    // isFile alone can match another letter case on some file systems, so the folder's listing,
    // hidden and system files included, must also hold the name spelt exactly.
    return QFileInfo(folder + "/" + name).isFile()
        && QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).contains(name, Qt::CaseSensitive);
}

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstance::acquire(const QString& programName, const QString& lockFolder)
{
    // Each call clears the last error; once a lock is held, later calls succeed at once.
    m_error.clear();
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(lockFolder + "/" + programName + ".lock");
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return true;
    }
    // LockFailedError means another process holds the lock, which returns false with no message;
    // any other error means the file could not be made.
    if (lock->error() != QLockFile::LockFailedError)
        m_error = QStringLiteral("The lock file cannot be made in %1.").arg(lockFolder);
    return false;
}

} // namespace platform

#include "platform/core/ExtractArchive.h"
#include "platform/core/StagingFolder.h"

namespace platform {

Outcome ExtractArchive(const QString&, const QString&)
{
    return Outcome::failure(QStringLiteral("Archives cannot be unpacked yet."));
}

StagingFolder::StagingFolder(const QString&)
{
}

Outcome StagingFolder::unpack(const QString&)
{
    return Outcome::failure(QStringLiteral("Archives cannot be unpacked yet."));
}

Outcome StagingFolder::moveIntoTarget()
{
    return Outcome::failure(QStringLiteral("Archives cannot be unpacked yet."));
}

} // namespace platform
