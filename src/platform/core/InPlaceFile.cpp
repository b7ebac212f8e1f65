#include "platform/core/InPlaceFile.h"

#include "platform/core/DiskSync.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace platform {

namespace {

bool isPipeOrSocket(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0
        && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

bool InPlaceFile::open(const QString& path, Missing missing)
{
    close();
    m_error.clear();
    m_file.setFileName(path);
    // Unbuffered, so that each byte reaches the file as it is written and a failed write shows at once.
    QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (missing == Missing::Refuse)
        mode |= QIODevice::ExistingOnly;
    // A folder is not a file to edit, and opening a pipe would wait for a writer for ever.
    if (QFileInfo(path).isDir() || isPipeOrSocket(path)) {
        m_error = QStringLiteral("It is not a file");
        return false;
    }
    return m_file.open(mode);
}

void InPlaceFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool InPlaceFile::isStillAtPath() const
{
    if (!m_file.isOpen())
        return false;
#ifdef Q_OS_UNIX
    struct stat held = {};
    struct stat atPath = {};
    if (::fstat(m_file.handle(), &held) != 0 || ::stat(QFile::encodeName(m_file.fileName()).constData(), &atPath) != 0)
        return false;
    return held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino && held.st_nlink > 0;
#else
    // Windows refuses to delete or replace a file while it is held open this way.
    return QFileInfo::exists(m_file.fileName());
#endif
}

QByteArray InPlaceFile::read(qint64 offset, qint64 length)
{
    m_error.clear(); // errorString() speaks of the latest failure only
    if (!m_file.isOpen() || !m_file.seek(offset))
        return {};
    return m_file.read(length);
}

std::optional<quint8> InPlaceFile::readByte(qint64 offset)
{
    const QByteArray bytes = read(offset, 1);
    if (bytes.size() != 1)
        return std::nullopt;
    return quint8(bytes[0]);
}

bool InPlaceFile::write(qint64 offset, QByteArrayView bytes)
{
    m_error.clear(); // errorString() speaks of the latest failure only
    return m_file.isOpen() && m_file.seek(offset) && m_file.write(bytes.data(), bytes.size()) == bytes.size();
}

bool InPlaceFile::writeByte(qint64 offset, quint8 value)
{
    const char byte = char(value);
    return write(offset, QByteArrayView(&byte, 1));
}

bool InPlaceFile::flush()
{
    m_error.clear();
    return m_file.isOpen() && syncToDisk(m_file, &m_error);
}

} // namespace platform
