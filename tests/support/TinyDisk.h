#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A small file system of its own (a tmpfs), mounted in a temporary folder for as long as the object
// lives, to try writes against a disk that is full or read-only. Mounting takes the rights to mount;
// without them mounted() is false and whyNot() says why, for the test to skip.
class TinyDisk
{
public:
    explicit TinyDisk(int kilobytes = 256);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }

    // Takes every byte left, so that no file can grow and no new file can hold a byte; free() gives
    // them back.
    void fill() const;
    void free() const;
    // Mounts it again read-only: every file on it can still be read, none written.
    bool makeReadOnly() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace testsupport
