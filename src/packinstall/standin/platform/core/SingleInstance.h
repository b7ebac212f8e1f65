/*
 * Declares a one-process-at-a-time lock: acquire takes a lock file named after the program in the
 * given folder, by default the runtime folder, and the object keeps it until destroyed.
 */
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static QString runtimeFolder();

    bool acquire(const QString& programName, const QString& lockFolder = runtimeFolder());
    const QString& error() const { return m_error; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};

} // namespace platform
