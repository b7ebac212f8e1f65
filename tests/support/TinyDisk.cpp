/*
 * Mounts a size-limited tmpfs over the temporary folder on Linux, and otherwise records why it
 * could not. The destructor detaches the mount. fill() and free() work through one filler file
 * inside it, and makeReadOnly() remounts it in place.
 */
#include "support/TinyDisk.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {

const QString fillerName = QStringLiteral("filler");

QByteArray systemPath(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

TinyDisk::TinyDisk(int kilobytes)
{
#ifdef Q_OS_LINUX
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    // m_dir is constructed before this body runs, so the mount point already exists. With the
    // default size the options read "size=256k".
    m_mounted = ::mount("tmpfs", systemPath(path()).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_whyNot = QStringLiteral("a tmpfs cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(kilobytes);
    m_whyNot = QStringLiteral("a tmpfs is mounted only on Linux");
#endif
}

TinyDisk::~TinyDisk()
{
#ifdef Q_OS_LINUX
    if (m_mounted)
        ::umount2(systemPath(path()).constData(), MNT_DETACH);
#endif
}

void TinyDisk::fill() const
{
    QFile filler(m_dir.filePath(fillerName));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    // Large writes first, then single bytes for what is left of the last block.
    for (const qsizetype size : {qsizetype(4096), qsizetype(1)}) {
        const QByteArray chunk(size, 'f');
        // Each pass ends at the first short or failed write, which comes once the disk is full.
        while (filler.write(chunk) == size) { }
    }
}

void TinyDisk::free() const
{
    QFile::remove(m_dir.filePath(fillerName));
}

bool TinyDisk::makeReadOnly() const
{
#ifdef Q_OS_LINUX
    // Gives false when nothing was mounted in the first place.
    return m_mounted && ::mount("tmpfs", systemPath(path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
    return false;
#endif
}

} // namespace testsupport
