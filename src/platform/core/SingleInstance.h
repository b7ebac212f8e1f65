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
// Only a live instance keeps the lock, and it is never timed out. A lock file left over (by a run that
// crashed, on another host, or damaged: empty, garbled, unreadable) is removed and the lock taken.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The default place of the lock, one per user and program: the user's runtime folder, or, when that
    // cannot be used, a folder of the user's own under the temporary folder; empty when neither can.
    static QString runtimeFolder();

    // True when this object now holds the lock, or held it already. False when another holder, in this
    // process or another, has it; or when the lock file cannot be made in `lockFolder` (which must be
    // absolute) or a left-over one cannot be removed, and then error() says why.
    bool acquire(const QString& programName, const QString& lockFolder = runtimeFolder());
    void release();
    bool holds() const;
    const QString& error() const { return m_error; }

private:
    // Removes `lock`'s file when no live instance holds it; false, with error() set when that failed,
    // when it must stay.
    bool removeIfLeftOver(QLockFile& lock, const QString& path);

    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};

} // namespace platform
