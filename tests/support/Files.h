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

// Something mounted on a path for the life of the object. Mounting needs privileges that a machine
// may not give; mounted() tells, and reason() why not.
class Mount
{
public:
    ~Mount();
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& reason() const { return m_reason; }

protected:
    explicit Mount(const QString& path);
    // Records the outcome of a mount(2) call that returned `result`.
    void mountedIf(int result, const char* what);
    // Mounts it again read-only, with the extra `flags` of its kind of mount.
    bool remountReadOnly(const char* type, unsigned long flags) const;

    QString m_path;

private:
    bool m_mounted = false;
    QString m_reason;
};

// A small tmpfs mounted on `folder` (created when missing): a full disk, or another file system inside
// a folder.
class TmpfsMount : public Mount
{
public:
    TmpfsMount(const QString& folder, const QString& size);

    // Takes every byte left, in a file of its own there, so that no file on it can grow and no new one
    // hold a byte; free() gives them back.
    void fill() const;
    void free() const;
    // Mounts it again read-only: its files can still be read, none written.
    bool remountReadOnly() const;
};

// An existing file made read-only, whoever runs the test (root included), while its folder stays as it
// was: the file is bound read-only over itself.
class ReadOnlyFile : public Mount
{
public:
    explicit ReadOnlyFile(const QString& path);
};

} // namespace testsupport
