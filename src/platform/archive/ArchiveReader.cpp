#include "platform/archive/ArchiveReader.h"

#include "platform/archive/Crc32.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <archive.h>
#include <archive_entry.h>

namespace platform {

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString entryName(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    // A name that is not valid in the locale's encoding (an old Windows code page): its bytes as the
    // platform would name a file.
    const char* raw = archive_entry_pathname(entry);
    return raw ? QFile::decodeName(raw) : QString();
}

// The path below the destination, or why the name must not be unpacked. Such a name was made to
// attack, so it condemns the whole archive rather than just the entry.
Outcome splitName(const QString& name, QStringList* components)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return Outcome::failure(QStringLiteral("An entry of the archive has no name."));
    if (path.startsWith(QLatin1Char('/')))
        return Outcome::failure(QStringLiteral("The entry %1 has an absolute path.").arg(quoted(name)));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(path).hasMatch())
        return Outcome::failure(QStringLiteral("The entry %1 names a drive.").arg(quoted(name)));
    components->clear();
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return Outcome::failure(
                QStringLiteral("The entry %1 points outside the destination folder.").arg(quoted(name)));
        if (part != QLatin1String("."))
            components->append(part);
    }
    return Outcome::success();
}

QString withSlashes(QString name)
{
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

std::filesystem::file_type fileType(archive_entry* entry)
{
    using std::filesystem::file_type;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return file_type::regular;
    case AE_IFDIR:
        return file_type::directory;
    case AE_IFLNK:
        return file_type::symlink;
    case AE_IFCHR:
        return file_type::character;
    case AE_IFBLK:
        return file_type::block;
    case AE_IFIFO:
        return file_type::fifo;
    case AE_IFSOCK:
        return file_type::socket;
    default:
        return file_type::unknown;
    }
}

} // namespace

ArchiveReader::ArchiveReader(const QString& path)
    : m_path(path)
{
}

ArchiveReader::~ArchiveReader()
{
    if (m_archive)
        archive_read_free(m_archive);
}

Outcome ArchiveReader::open()
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return Outcome::failure(QStringLiteral("The archive does not exist."));
    if (!info.isFile())
        return Outcome::failure(QStringLiteral("The archive is not a file."));
    // Told apart here, so that a failure to open below can only mean a format not recognised.
    if (QFile file(m_path); !file.open(QIODevice::ReadOnly))
        return Outcome::failure(QStringLiteral("The archive cannot be read: %1").arg(file.errorString()));

    // Only the formats packs come in: every further reader would be more code that hostile input reaches.
    m_archive = archive_read_new();
    archive_read_support_format_rar(m_archive);
    archive_read_support_format_rar5(m_archive);
    archive_read_support_format_zip(m_archive);
    constexpr size_t blockSize = 64 * 1024;
#ifdef Q_OS_WIN
    const int opened =
        archive_read_open_filename_w(m_archive, reinterpret_cast<const wchar_t*>(m_path.utf16()), blockSize);
#else
    const int opened = archive_read_open_filename(m_archive, QFile::encodeName(m_path).constData(), blockSize);
#endif
    if (opened != ARCHIVE_OK)
        return Outcome::failure(QStringLiteral("The file is not a RAR or ZIP archive."));
    return Outcome::success();
}

Outcome ArchiveReader::next(Entry* entry, bool* atEnd)
{
    *atEnd = false;
    for (;;) {
        archive_entry* header = nullptr;
        const int read = archive_read_next_header(m_archive, &header);
        if (read == ARCHIVE_EOF) {
            *atEnd = true;
            return Outcome::success();
        }
        // A warning (a name in an odd encoding) still gives a usable header; worse is never retried,
        // as some damaged headers fail the same way forever.
        if (read < ARCHIVE_WARN)
            return cannotRead(m_current.isEmpty() ? QString() : QStringLiteral(" after %1").arg(quoted(m_current)));

        m_current = entryName(header);
        ++m_headersRead;
        const RarHeaders::Entry* own = nullptr;
        if (const Outcome found = findRarHeader(&own); !found.ok())
            return found;
        if (const Outcome named = splitName(m_current, &entry->components); !named.ok())
            return named;
        // A hard link's header carries a file type too: the link is told by its target.
        const std::filesystem::file_type type = fileType(header);
        const bool fileOrFolder =
            type == std::filesystem::file_type::regular || type == std::filesystem::file_type::directory;
        if (archive_entry_hardlink(header) || !fileOrFolder) {
            const QString what = fileOrFolder ? QStringLiteral("a hard link") : describeFileType(type);
            return Outcome::failure(QStringLiteral("The entry %1 is %2; only files and folders are unpacked.")
                                        .arg(quoted(m_current), what));
        }
        if (archive_entry_is_encrypted(header) || (own && own->encrypted))
            return Outcome::failure(QStringLiteral("The entry %1 is encrypted.").arg(quoted(m_current)));

        entry->name = m_current;
        m_expectedCrc = own ? own->crc : std::nullopt;
        m_declaredSize = archive_entry_size_is_set(header) ? archive_entry_size(header) : -1;
        // Some Windows tools mark a folder by a trailing "\" alone, which reads as an empty file.
        const bool endsInSeparator = m_current.endsWith(QLatin1Char('/')) || m_current.endsWith(QLatin1Char('\\'));
        entry->folder = type == std::filesystem::file_type::directory || (endsInSeparator && m_declaredSize <= 0);
        if (!entry->components.isEmpty())
            return Outcome::success();
        if (!entry->folder)
            return Outcome::failure(QStringLiteral("The entry %1 has no file name.").arg(quoted(m_current)));
        // A folder entry naming the archive's root ("./") adds nothing.
    }
}

// The current entry's own header, for a RAR archive, matched by order with libarchive's. Refuses what
// libarchive reads wrongly and an archive whose headers cannot be matched.
Outcome ArchiveReader::findRarHeader(const RarHeaders::Entry** own)
{
    const int format = archive_format(m_archive) & ARCHIVE_FORMAT_BASE_MASK;
    if (format != ARCHIVE_FORMAT_RAR && format != ARCHIVE_FORMAT_RAR_V5)
        return Outcome::success();
    if (!m_rarHeaders) {
        m_rarHeaders.emplace();
        QFile file(m_path);
        m_rarWalk = file.open(QIODevice::ReadOnly) ? RarHeaders::read(&file, &*m_rarHeaders)
                                                   : Outcome::failure(file.errorString());
    }
    const qsizetype index = m_headersRead - 1;
    if (index >= m_rarHeaders->size()) {
        // libarchive read a header where the walk found none or stopped: a pack that cannot be checked.
        const QString why = m_rarWalk.ok() ? QString() : QLatin1Char(' ') + m_rarWalk.error;
        return Outcome::failure(QStringLiteral("The archive is damaged at %1.%2").arg(quoted(m_current), why));
    }
    *own = &m_rarHeaders->at(index);
    // libarchive returns it nameless, as the continuation of the entry before.
    if ((*own)->repeated)
        return Outcome::failure(QStringLiteral("The archive holds %1 twice.").arg(quoted((*own)->name)));
    if (withSlashes((*own)->name) != withSlashes(m_current))
        return Outcome::failure(QStringLiteral("The archive is damaged at %1.").arg(quoted(m_current)));
    return Outcome::success();
}

Outcome ArchiveReader::copyData(const Write& write)
{
    qint64 position = 0;
    quint32 crc = 0;
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int read = archive_read_data_block(m_archive, &block, &size, &offset);
        if (read == ARCHIVE_EOF)
            break;
        // A warning here is a checksum that does not match, after the whole bad content was handed over.
        if (read != ARCHIVE_OK)
            return cannotRead(QStringLiteral(" at %1").arg(quoted(m_current)));
        // Pack formats have no holes: content arrives in one run.
        if (offset != position)
            return Outcome::failure(QStringLiteral("The archive is damaged at %1.").arg(quoted(m_current)));
        if (const Outcome written = write(static_cast<const char*>(block), qint64(size)); !written.ok())
            return written;
        position += qint64(size);
        if (m_expectedCrc)
            crc = crc32(static_cast<const char*>(block), qsizetype(size), crc);
    }
    if (m_declaredSize >= 0 && position != m_declaredSize)
        return Outcome::failure(QStringLiteral("The entry %1 holds %2 bytes where the archive declares %3.")
                                    .arg(quoted(m_current))
                                    .arg(position)
                                    .arg(m_declaredSize));
    if (m_expectedCrc && crc != *m_expectedCrc)
        return Outcome::failure(
            QStringLiteral("The entry %1 is damaged: its content does not match its checksum.").arg(quoted(m_current)));
    return Outcome::success();
}

QString describeFileType(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::regular:
        return QStringLiteral("a file");
    case file_type::directory:
        return QStringLiteral("a folder");
    case file_type::symlink:
        return QStringLiteral("a symbolic link");
    case file_type::character:
    case file_type::block:
        return QStringLiteral("a device");
    case file_type::fifo:
        return QStringLiteral("a FIFO");
    case file_type::socket:
        return QStringLiteral("a socket");
    default:
        return QStringLiteral("of an unknown type");
    }
}

Outcome ArchiveReader::cannotRead(const QString& where) const
{
    const char* why = archive_error_string(m_archive);
    return Outcome::failure(QStringLiteral("The archive cannot be read%1: %2")
                                .arg(where, why ? QString::fromLocal8Bit(why) : QStringLiteral("unknown error")));
}

} // namespace platform
