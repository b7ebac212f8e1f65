#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testsupport {

// Writes `bytes` as the whole file, creating its folders; a test failure when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// Everything below `root`, hidden entries included, by relative path: a file's content, "<folder>"
// for a folder, "-> target" for a link and "<other>" for anything else. Two trees are equal exactly
// when nothing was added, removed or changed.
QMap<QString, QByteArray> treeOf(const QString& root);

// Ends a test that cannot run on this machine, saying `why`: under CI (CI=true in the environment) it
// fails, since a skipped test there goes unseen; elsewhere it is skipped. Called as
// `return testsupport::skipOrFail(why);` from the test or its SetUp.
void skipOrFail(const QString& why);

// A small tmpfs mounted on `folder` (created when missing) for the life of the object: a full disk,
// or another file system inside a folder. Mounting needs privileges that a machine may not give;
// mounted() tells, and reason() why not: a test then ends with skipOrFail(reason()).
class TmpfsMount
{
public:
    TmpfsMount(const QString& folder, const QString& size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& reason() const { return m_reason; }

    // Takes every byte left, in a file of its own there, so that no file on it can grow and no new one
    // hold a byte; free() gives them back.
    void fill() const;
    void free() const;
    // Mounts it again read-only: its files can still be read, none written.
    bool remountReadOnly() const;
    // Mounts it again as it was made, to be written.
    bool remountReadWrite() const;

private:
    bool remount(unsigned long flags) const;

    QString m_folder;
    bool m_mounted = false;
    QString m_reason;
};

} // namespace testsupport
