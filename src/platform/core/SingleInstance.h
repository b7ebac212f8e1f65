#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// Tells whether another instance of a program runs, by a lock file "<program>.lock" that the running
// instance holds for its life:
//
//     platform::SingleInstance instance; // lives as long as the program
//     if (!instance.acquire(QStringLiteral("Liverybox")))
//         ... instance.error() is empty when another instance holds the lock ...
//
// The lock names the process that holds it; a lock left by a crashed run names a process that no
// longer exists (or runs another program) and is taken over. A live holder is never timed out.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The user's runtime folder, the default place of the lock: one lock per user and program.
    static QString runtimeFolder();

    // True when this object now holds the lock, or held it already. False when another holder, in this
    // process or another, has it; or when the lock file cannot be made in `lockFolder`, and then
    // error() says why.
    bool acquire(const QString& programName, const QString& lockFolder = runtimeFolder());
    void release();
    bool holds() const;
    const QString& error() const { return m_error; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};

} // namespace platform
