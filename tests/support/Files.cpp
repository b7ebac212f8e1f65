/*
 * Gives tests file helpers and a tmpfs mount. The helpers write and read whole files, snapshot a
 * folder tree as pairs of path and content, and skip or fail tests that cannot run. TmpfsMount
 * mounts a sized tmpfs so that a test can fill it up, or switch it to read-only and back.
 */
#include "support/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> treeOf(const QString& root)
{
    QMap<QString, QByteArray> tree;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray& what = tree[base.relativeFilePath(info.filePath())];
        // Links are checked first because isDir and isFile follow them, so a link is recorded as
        // its target, not its content.
        if (info.isSymLink())
            what = "-> " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            what = "<folder>";
        else if (info.isFile())
            what = readBytes(info.filePath());
        else
            what = "<other>";
    }
    return tree;
}

void skipOrFail(const QString& why)
{
    const QByteArray ci = qgetenv("CI").toLower();
    // When CI is true or 1 the test fails; GTEST_FAIL returns, so the skip is never reached in
    // that case.
    if (ci == "true" || ci == "1")
        GTEST_FAIL() << why.toStdString() << " (under CI a test that cannot run fails)";
    GTEST_SKIP() << why.toStdString();
}

TmpfsMount::TmpfsMount(const QString& folder, const QString& size)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + size.toLatin1();
    // When mounting fails, the errno text is kept in m_reason.
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_reason = QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

TmpfsMount::~TmpfsMount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void TmpfsMount::fill() const
{
    QFile filler(m_folder + QStringLiteral("/filler"));
    // Unbuffered, so each write reaches the file system and the first short write shows that the
    // file system is full.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    // Whole blocks first, then single bytes for what is left of the last one.
    for (const qsizetype size : {qsizetype(4096), qsizetype(1)}) {
        const QByteArray chunk(size, 'f');
        // Writes until a write comes up short, then the next, smaller size takes over.
        while (filler.write(chunk) == size) { }
    }
}

void TmpfsMount::free() const
{
    QFile::remove(m_folder + QStringLiteral("/filler"));
}

bool TmpfsMount::remountReadOnly() const
{
    return remount(MS_RDONLY);
}

bool TmpfsMount::remountReadWrite() const
{
    return remount(0);
}

bool TmpfsMount::remount(unsigned long flags) const
{
    // MS_REMOUNT with 0 drops read-only, and without a mount this returns false.
    return m_mounted
        && ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_REMOUNT | flags, nullptr) == 0;
}

} // namespace testsupport
