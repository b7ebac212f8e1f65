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
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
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

Mount::Mount(const QString& path)
    : m_path(path)
{
}

Mount::~Mount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void Mount::mountedIf(int result, const char* what)
{
    m_mounted = result == 0;
    if (!m_mounted)
        m_reason = QStringLiteral("cannot mount %1 here: %2")
                       .arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool Mount::remountReadOnly(const char* type, unsigned long flags) const
{
    return m_mounted
        && ::mount(type, QFile::encodeName(m_path).constData(), type, MS_REMOUNT | MS_RDONLY | flags, nullptr) == 0;
}

TmpfsMount::TmpfsMount(const QString& folder, const QString& size)
    : Mount(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + size.toLatin1();
    mountedIf(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()), "a tmpfs");
}

void TmpfsMount::fill() const
{
    QFile filler(m_path + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    // Whole blocks first, then single bytes for what is left of the last one.
    for (const qsizetype size : {qsizetype(4096), qsizetype(1)}) {
        const QByteArray chunk(size, 'f');
        while (filler.write(chunk) == size) { }
    }
}

void TmpfsMount::free() const
{
    QFile::remove(m_path + QStringLiteral("/filler"));
}

bool TmpfsMount::remountReadOnly() const
{
    return Mount::remountReadOnly("tmpfs", 0);
}

ReadOnlyFile::ReadOnlyFile(const QString& path)
    : Mount(path)
{
    const QByteArray name = QFile::encodeName(path);
    mountedIf(::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr), "a file over itself");
    // A bind takes read-only only when mounted again.
    if (mounted() && !Mount::remountReadOnly(nullptr, MS_BIND)) {
        const int why = errno;
        ::umount2(name.constData(), MNT_DETACH);
        errno = why;
        mountedIf(-1, "a file read-only");
    }
}

} // namespace testsupport
