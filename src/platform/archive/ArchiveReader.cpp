#include "platform/archive/ArchiveReader.h"

#include "platform/archive/ArchiveFormat.h"
#include "platform/archive/Crc32.h"
#include "platform/archive/Utf8Names.h"
#include "platform/archive/WindowsNames.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>
#include <blake2.h>

#include <cerrno>

namespace platform {

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// libarchive ends the process ("No memory") where a name fails to convert while errno happens to say
// ENOMEM, which an earlier refused allocation (a damaged archive asking for exabytes) leaves behind: errno
// is cleared before each call that converts.
void clearErrno()
{
    errno = 0;
}

// The name as libarchive holds it: UTF-8 where it decoded one, the archive's own bytes otherwise.
QByteArray nameBytes(archive_entry* entry)
{
    clearErrno();
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return utf8;
    const char* raw = archive_entry_pathname(entry);
    return raw ? QByteArray(raw) : QByteArray();
}

// A name in UTF-8 as such; one in no Unicode form as packers that predate Unicode names store it, in the
// DOS code page, one character a byte, so that names that differ in a byte stay two files. A leading
// byte-order mark is part of the name, as libarchive gives it: dropped, it would make one file of two.
std::optional<QString> decodedName(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString name = utf8(bytes);
    return utf8.hasError() ? fromDosCodePage(bytes) : name;
}

Outcome noConverter()
{
    return Outcome::failure(QStringLiteral("Names in the DOS code page cannot be read on this system."));
}

// The path below the destination as a Windows folder holds it, or why the name must not be unpacked. Such
// a name was made to attack, or cannot land whole on Windows, so it condemns the whole archive rather
// than just the entry.
Outcome splitName(const QString& name, QStringList* components)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return Outcome::failure(QStringLiteral("An entry of the archive has no name."));
    if (path.startsWith(QLatin1Char('/')))
        return Outcome::failure(QStringLiteral("The entry %1 has an absolute path.").arg(quoted(name)));
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (path.size() >= 2 && letter(path[0]) && path[1] == u':')
        return Outcome::failure(QStringLiteral("The entry %1 names a drive.").arg(quoted(name)));
    components->clear();
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return Outcome::failure(
                QStringLiteral("The entry %1 points outside the destination folder.").arg(quoted(name)));
        if (part == QLatin1String("."))
            continue;
        const QString held = windowsFileName(part);
        if (const std::optional<QString> why = whyWindowsRefuses(held))
            return Outcome::failure(QStringLiteral("The entry %1 %2").arg(quoted(name), *why));
        components->append(held);
    }
    return Outcome::success();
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

struct ArchiveReader::Blake2sp
{
    blake2sp_state state;
};

ArchiveReader::ArchiveReader(const QString& path)
    : m_path(path)
    , m_file(path)
{
}

// Every call into libarchive converts names with UTF-8 as the character set.
ArchiveReader::~ArchiveReader()
{
    const Utf8Names utf8;
    if (m_archive)
        archive_read_free(m_archive);
}

Outcome ArchiveReader::open()
{
    const Utf8Names utf8;
    const QFileInfo info(m_path);
    if (!info.exists())
        return Outcome::failure(QStringLiteral("The archive does not exist."));
    if (!info.isFile())
        return Outcome::failure(QStringLiteral("The archive is not a file."));
    // Told apart here, so that a failure to open below can only mean a format not recognised.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Outcome::failure(QStringLiteral("The archive cannot be read: %1").arg(m_file.errorString()));

    // Only the reader of the format the signature names: every further reader would be more code that
    // hostile input reaches, and one might outbid the right one.
    const ArchiveFormat format = ArchiveFormat::of(&m_file);
    m_archive = archive_read_new();
    switch (format.family) {
    case ArchiveFormat::Rar4:
        archive_read_support_format_rar(m_archive);
        m_walk.emplace(&m_file, format);
        break;
    case ArchiveFormat::Rar5:
        archive_read_support_format_rar5(m_archive);
        m_walk.emplace(&m_file, format);
        break;
    case ArchiveFormat::Zip:
        archive_read_support_format_zip(m_archive);
        break;
    }
    // libarchive hands a stored RAR 4 or ZIP entry over in pieces as large as its blocks: large blocks
    // mean fewer calls and writes for the same bytes.
    constexpr size_t blockSize = 1024 * 1024;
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
    const Utf8Names utf8;
    *atEnd = false;
    for (;;) {
        archive_entry* header = nullptr;
        clearErrno();
        const int read = archive_read_next_header(m_archive, &header);
        if (read == ARCHIVE_EOF) {
            *atEnd = true;
            return walkEnds();
        }
        // A warning (a name in an odd encoding) still gives a usable header; worse is never retried,
        // as some damaged headers fail the same way forever.
        if (read < ARCHIVE_WARN)
            return cannotRead(afterCurrent());

        const std::optional<QString> name = decodedName(nameBytes(header));
        if (!name)
            return noConverter();
        m_current = *name;
        RarHeaders::Entry own;
        if (const Outcome walked = walkOn(header, &own); !walked.ok())
            return walked;
        if (const Outcome named = splitName(m_current, &entry->components); !named.ok())
            return named;
        // A hard link's header carries a file type too: the link is told by its target.
        const std::filesystem::file_type type = fileType(header);
        const bool fileOrFolder =
            type == std::filesystem::file_type::regular || type == std::filesystem::file_type::directory;
        clearErrno();
        if (archive_entry_hardlink(header) || !fileOrFolder) {
            const QString what = fileOrFolder ? QStringLiteral("a hard link") : describeFileType(type);
            return Outcome::failure(QStringLiteral("The entry %1 is %2; only files and folders are unpacked.")
                                        .arg(quoted(m_current), what));
        }
        if (archive_entry_is_encrypted(header) || own.encrypted)
            return Outcome::failure(QStringLiteral("The entry %1 is encrypted.").arg(quoted(m_current)));

        entry->name = m_current;
        m_expectedCrc = own.crc;
        m_expectedBlake2sp = own.blake2sp;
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

// The current entry's own header, for a RAR archive: the walk's next entry, named as libarchive names it.
// Refuses what libarchive reads wrongly and an archive whose headers the walk cannot follow.
Outcome ArchiveReader::walkOn(archive_entry* header, RarHeaders::Entry* own)
{
    if (!m_walk)
        return Outcome::success();
    const QString here = QStringLiteral(" at %1").arg(quoted(m_current));
    bool atEnd = false;
    if (const Outcome walked = m_walk->next(own, &atEnd); !walked.ok())
        return damaged(here, walked);
    // libarchive returns it nameless, as the continuation of the entry before.
    if (!atEnd && own->repeated) {
        const std::optional<QString> name = decodedName(own->name);
        return name ? Outcome::failure(QStringLiteral("The archive holds %1 twice.").arg(quoted(*name)))
                    : noConverter();
    }
    // libarchive read a header where the walk found none, or read it otherwise.
    if (atEnd || own->name != nameBytes(header))
        return damaged(here);
    return Outcome::success();
}

// Where libarchive ends, the walk must end too: a header cut short, or one that libarchive does not read,
// is a damaged archive, not a shorter one.
Outcome ArchiveReader::walkEnds()
{
    if (!m_walk)
        return Outcome::success();
    RarHeaders::Entry own;
    bool atEnd = false;
    if (const Outcome walked = m_walk->next(&own, &atEnd); !walked.ok())
        return damaged(afterCurrent(), walked);
    if (!atEnd)
        return damaged(afterCurrent());
    return Outcome::success();
}

QString ArchiveReader::afterCurrent() const
{
    return m_current.isEmpty() ? QString() : QStringLiteral(" after %1").arg(quoted(m_current));
}

Outcome ArchiveReader::damaged(const QString& where, const Outcome& why) const
{
    return Outcome::failure(
        QStringLiteral("The archive is damaged%1.%2").arg(where, why.ok() ? QString() : QLatin1Char(' ') + why.error));
}

Outcome ArchiveReader::copyData(const Write& write)
{
    const Utf8Names utf8;
    qint64 position = 0;
    Crc32 crc;
    if (m_expectedBlake2sp) {
        if (!m_blake2sp)
            m_blake2sp = std::make_unique<Blake2sp>();
        blake2sp_init(&m_blake2sp->state, size_t(m_expectedBlake2sp->size()));
    }
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        clearErrno();
        const int read = archive_read_data_block(m_archive, &block, &size, &offset);
        if (read == ARCHIVE_EOF)
            break;
        // A warning here is a checksum that does not match, after the whole bad content was handed over.
        if (read != ARCHIVE_OK)
            return cannotRead(QStringLiteral(" at %1").arg(quoted(m_current)));
        // Pack formats have no holes: content arrives in one run.
        if (offset != position)
            return damaged(QStringLiteral(" at %1").arg(quoted(m_current)));
        if (const Outcome written = write(static_cast<const char*>(block), qint64(size)); !written.ok())
            return written;
        position += qint64(size);
        if (m_expectedCrc)
            crc.add(block, size);
        // An empty block may come without bytes, which libb2 is not handed.
        if (m_expectedBlake2sp && size > 0)
            blake2sp_update(&m_blake2sp->state, static_cast<const uint8_t*>(block), size);
    }
    if (m_declaredSize >= 0 && position != m_declaredSize)
        return Outcome::failure(QStringLiteral("The entry %1 holds %2 bytes where the archive declares %3.")
                                    .arg(quoted(m_current))
                                    .arg(position)
                                    .arg(m_declaredSize));
    QByteArray hash;
    if (m_expectedBlake2sp) {
        hash.resize(m_expectedBlake2sp->size());
        blake2sp_final(&m_blake2sp->state, reinterpret_cast<uint8_t*>(hash.data()), size_t(hash.size()));
    }
    if ((m_expectedCrc && crc.value() != *m_expectedCrc) || hash != m_expectedBlake2sp.value_or(QByteArray()))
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
