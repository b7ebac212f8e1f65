#include "platform/archive/RarHeaders.h"

#include <QByteArrayView>
#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace platform {

namespace {

const QByteArrayView rar4Signature("Rar!\x1A\x07\x00", 7);
const QByteArrayView rar5Signature("Rar!\x1A\x07\x01\x00", 8);

// libarchive finds a RAR 4 archive behind a self-extracting program this far in, at 16-byte steps.
constexpr quint64 sfxSearchLength = 128 * 1024;
// libarchive refuses a larger RAR 5 header; reading no more keeps a hostile size from costing memory.
constexpr quint64 rar5HeaderLimit = 2 * 1024 * 1024;

enum : quint8 {
    Rar4Mark = 0x72,
    Rar4Main = 0x73,
    Rar4File = 0x74,
    Rar4Comment = 0x75,
    Rar4Sign = 0x79,
    Rar4NewSub = 0x7A,
    Rar4End = 0x7B,
};

enum : quint16 {
    Rar4MainVolume = 0x0001,
    Rar4MainEncryptedHeaders = 0x0080,
    Rar4SplitBefore = 0x0001,
    Rar4SplitAfter = 0x0002,
    Rar4Password = 0x0004,
    Rar4Unicode = 0x0200,
    Rar4Large = 0x0100,
    Rar4DataSize = 0x8000, // a block other than a file's carries the size of the data after it
};

enum : quint64 {
    Rar5Main = 1,
    Rar5File = 2,
    Rar5Service = 3,
    Rar5Encryption = 4,
    Rar5End = 5,
    Rar5ExtraArea = 0x0001,
    Rar5DataArea = 0x0002,
    Rar5SkipIfUnknown = 0x0004,
    Rar5SplitBefore = 0x0008,
    Rar5SplitAfter = 0x0010,
    Rar5MainVolume = 0x0001,
    Rar5FileTime = 0x0002,
    Rar5FileCrc = 0x0004,
    Rar5ExtraEncryption = 0x01,
};

Outcome malformed(const char* why)
{
    return Outcome::failure(QString::fromLatin1(why));
}

Outcome cutShort()
{
    return malformed("A header runs past the end of the file.");
}

// Bounded reads from the bytes of one header: a read past their end fails.
class Fields
{
public:
    explicit Fields(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    quint64 remaining() const { return quint64(m_bytes.size() - m_at); }
    qsizetype position() const { return m_at; }

    bool skip(quint64 count)
    {
        if (count > remaining())
            return false;
        m_at += qsizetype(count);
        return true;
    }
    template <typename Number> bool little(Number* value)
    {
        if (remaining() < sizeof(Number))
            return false;
        Number result = 0;
        for (size_t i = 0; i < sizeof(Number); ++i)
            result |= Number(quint8(m_bytes[m_at++])) << (8 * i);
        *value = result;
        return true;
    }
    // RAR 5's variable-length number: 7 bits a byte, low bits first, at most 10 bytes and 64 bits.
    bool vint(quint64* value)
    {
        quint64 result = 0;
        for (int i = 0; i < 10 && m_at < m_bytes.size(); ++i) {
            const quint8 byte = quint8(m_bytes[m_at++]);
            const quint64 bits = byte & 0x7F;
            if (i == 9 && bits > 1)
                return false;
            result |= bits << (7 * i);
            if (!(byte & 0x80)) {
                *value = result;
                return true;
            }
        }
        return false;
    }
    bool bytes(quint64 count, QByteArrayView* out)
    {
        if (count > remaining())
            return false;
        *out = m_bytes.sliced(m_at, qsizetype(count));
        m_at += qsizetype(count);
        return true;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// libarchive stops a name at a NUL, as C strings do.
QString upToNul(QString name)
{
    if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0)
        name.truncate(nul);
    return name;
}

// A RAR 4 name as libarchive decodes it. With the Unicode flag the field holds a name in the OEM code
// page, a NUL and the Unicode name compressed against it; without that NUL the field is UTF-8.
QString rar4Name(QByteArrayView field, bool unicode)
{
    const qsizetype nul = field.indexOf('\0');
    if (!unicode)
        return QFile::decodeName(field.first(nul < 0 ? field.size() : nul).toByteArray());
    if (nul < 0)
        return QString::fromUtf8(field);

    const auto byte = [&field](qsizetype at) { return at < field.size() ? quint8(field[at]) : quint8(0); };
    const qsizetype maxLength = field.size();
    QString name;
    qsizetype at = nul + 1;
    const quint8 high = byte(at++);
    quint8 flags = 0;
    int flagBits = 0;
    while (at < field.size() && name.size() < maxLength) {
        if (flagBits == 0) {
            flags = byte(at++);
            flagBits = 8;
        }
        flagBits -= 2;
        switch ((flags >> flagBits) & 3) {
        case 0:
            name += QChar(char16_t(byte(at++)));
            break;
        case 1:
            name += QChar(char16_t(high << 8 | byte(at++)));
            break;
        case 2:
            name += QChar(char16_t(byte(at + 1) << 8 | byte(at)));
            at += 2;
            break;
        default: {
            // A run taken from the OEM name, its bytes shifted by a correction.
            const quint8 length = byte(at++);
            quint8 correction = 0;
            quint8 runHigh = 0;
            if (length & 0x80) {
                correction = byte(at++);
                runHigh = high;
            }
            for (int left = (length & 0x7F) + 2; left > 0 && name.size() < maxLength; --left)
                name += QChar(char16_t(runHigh << 8 | quint8(byte(name.size()) + correction)));
        }
        }
    }
    return upToNul(name);
}

// Reads `size` bytes at `offset`, or fails where the file ends first.
bool readAt(QIODevice* in, quint64 offset, quint64 size, QByteArray* out)
{
    const quint64 fileSize = quint64(in->size());
    if (offset > fileSize || size > fileSize - offset || !in->seek(qint64(offset)))
        return false;
    *out = in->read(qint64(size));
    return quint64(out->size()) == size;
}

// One walk over the headers, building the entries as libarchive's readers would return them.
class Walk
{
public:
    Walk(QIODevice* in, QList<RarHeaders::Entry>* entries)
        : m_in(in)
        , m_fileSize(quint64(in->size()))
        , m_entries(entries)
    {
    }

    Outcome rar4(quint64 at);
    Outcome rar5(quint64 at);

private:
    struct Part
    {
        QString name;
        std::optional<quint32> crc;
        bool splitBefore = false;
        bool splitAfter = false;
        bool encrypted = false;
    };

    Outcome rar4File(QByteArrayView header, quint16 flags, bool subBlock, quint64* dataSize);
    Outcome rar5File(Fields fields, QByteArrayView extraArea, quint64 headerFlags);

    // The next part of the file the last entry holds, read on from it as libarchive does.
    void continueLast(const Part& part)
    {
        RarHeaders::Entry& last = m_entries->last();
        // A part before the last one stores the CRC of that part alone; the last part that of the whole.
        last.crc = m_startsHere && !part.splitAfter ? part.crc : std::nullopt;
        last.encrypted = last.encrypted || part.encrypted;
        m_continues = part.splitAfter;
    }
    void add(const Part& part, bool repeated = false)
    {
        const bool whole = !part.splitBefore && !part.splitAfter && !repeated;
        m_entries->append({part.name, whole ? part.crc : std::nullopt, repeated, part.encrypted});
        m_startsHere = !part.splitBefore;
        m_continues = part.splitAfter;
    }
    // Where the data after a header ends, or a failure where it would end past the file.
    Outcome after(quint64 headerEnd, quint64 dataSize, quint64* next) const
    {
        if (headerEnd > m_fileSize || dataSize > m_fileSize - headerEnd)
            return Outcome::failure(QStringLiteral("An entry's data runs past the end of the file."));
        *next = headerEnd + dataSize;
        return Outcome::success();
    }

    QIODevice* m_in;
    quint64 m_fileSize;
    QList<RarHeaders::Entry>* m_entries;
    bool m_volume = false;                 // one volume of several: libarchive reads a split file's parts on
    bool m_continues = false;              // the last entry's file goes on in a part after it
    bool m_startsHere = false;             // the last entry's file starts in this archive
    std::optional<QString> m_previousName; // RAR 4: of the last file header or sub-block
};

Outcome Walk::rar4(quint64 at)
{
    for (;;) {
        // libarchive takes fewer bytes than a block header as the end.
        QByteArray base;
        if (!readAt(m_in, at, 7, &base))
            return Outcome::success();
        Fields fields(base);
        quint16 crc = 0;
        quint8 type = 0;
        quint16 flags = 0;
        quint16 size = 0;
        fields.little(&crc);
        fields.little(&type);
        fields.little(&flags);
        fields.little(&size);
        if (size < 7)
            return malformed("A header is shorter than its own fields.");

        QByteArray header;
        if (!readAt(m_in, at, size, &header))
            return cutShort();
        quint64 dataSize = 0;
        switch (type) {
        case Rar4Mark:
            if (QByteArrayView(header) != rar4Signature)
                return malformed("A marker block is not the RAR signature.");
            break;
        case Rar4Main:
            if (flags & Rar4MainEncryptedHeaders)
                return malformed("The headers are encrypted.");
            m_volume = flags & Rar4MainVolume;
            break;
        case Rar4File:
        case Rar4NewSub:
            if (const Outcome read = rar4File(header, flags, type == Rar4NewSub, &dataSize); !read.ok())
                return read;
            break;
        default:
            if (type < Rar4Comment || (type > Rar4Sign && type != Rar4End))
                return malformed("A header is of an unknown type.");
            if (flags & Rar4DataSize) {
                Fields block(header);
                quint32 added = 0;
                if (!block.skip(7) || !block.little(&added))
                    return malformed("A header is shorter than its own fields.");
                dataSize = added;
            }
        }
        if (type == Rar4End)
            return Outcome::success();
        if (const Outcome moved = after(at + size, dataSize, &at); !moved.ok())
            return moved;
    }
}

Outcome Walk::rar4File(QByteArrayView header, quint16 flags, bool subBlock, quint64* dataSize)
{
    Fields fields(header);
    quint32 packedSize = 0;
    quint32 crc = 0;
    quint16 nameSize = 0;
    quint32 highPackedSize = 0;
    QByteArrayView nameField;
    // Base header, then packed and unpacked size, host OS, CRC, time, version and method before the name
    // size; the attributes and, for large files, the high halves of both sizes before the name.
    const bool read = fields.skip(7) && fields.little(&packedSize) && fields.skip(4 + 1) && fields.little(&crc)
        && fields.skip(4 + 1 + 1) && fields.little(&nameSize) && fields.skip(4)
        && (!(flags & Rar4Large) || (fields.little(&highPackedSize) && fields.skip(4)))
        && fields.bytes(nameSize, &nameField);
    if (!read)
        return malformed("A file header is shorter than its own fields.");
    *dataSize = quint64(highPackedSize) << 32 | packedSize;

    const QString name = rar4Name(nameField, flags & Rar4Unicode);
    const QString previous = m_previousName.value_or(QString());
    const bool sameName = m_previousName
        && QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))
            == QString(previous).replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_previousName = name;
    if (subBlock) {
        m_continues = false;
        return Outcome::success();
    }
    const Part part{name, crc, bool(flags & Rar4SplitBefore), bool(flags & Rar4SplitAfter), bool(flags & Rar4Password)};
    // libarchive takes a file header named as the one before it for the next part of that file,
    // flagged so or not; only in a volume does it read that part on as the same entry.
    if (sameName && m_volume && m_continues && !m_entries->isEmpty())
        continueLast(part);
    else
        add(part, sameName);
    return Outcome::success();
}

Outcome Walk::rar5(quint64 at)
{
    for (;;) {
        if (at == m_fileSize)
            return Outcome::success();
        // The header's CRC, then its size: a number of at most 10 bytes.
        QByteArray start;
        if (!readAt(m_in, at, std::min<quint64>(4 + 10, m_fileSize - at), &start))
            return cutShort();
        if (start.size() < 4 + 1)
            return cutShort();
        Fields sizeField(QByteArrayView(start).sliced(4));
        quint64 size = 0;
        if (!sizeField.vint(&size))
            return start.size() < 4 + 10 ? cutShort() : malformed("A header's size is too long a number.");
        if (size == 0 || size > rar5HeaderLimit)
            return malformed("A header's size is out of range.");
        const quint64 headerStart = at + 4 + quint64(sizeField.position());
        QByteArray header;
        if (!readAt(m_in, headerStart, size, &header))
            return cutShort();

        Fields fields(header);
        quint64 type = 0;
        quint64 flags = 0;
        quint64 extraSize = 0;
        quint64 dataSize = 0;
        if (!fields.vint(&type) || !fields.vint(&flags) || ((flags & Rar5ExtraArea) && !fields.vint(&extraSize))
            || ((flags & Rar5DataArea) && !fields.vint(&dataSize)) || extraSize > fields.remaining())
            return malformed("A header is shorter than its own fields.");
        const QByteArrayView extraArea = QByteArrayView(header).last(qsizetype(extraSize));
        const Fields body(QByteArrayView(header).sliced(fields.position(), qsizetype(fields.remaining() - extraSize)));

        switch (type) {
        case Rar5Main: {
            Fields archive = body;
            quint64 archiveFlags = 0;
            if (!archive.vint(&archiveFlags))
                return malformed("The archive header is shorter than its own fields.");
            m_volume = archiveFlags & Rar5MainVolume;
            break;
        }
        case Rar5File:
            if (const Outcome read = rar5File(body, extraArea, flags); !read.ok())
                return read;
            break;
        case Rar5Service:
            break;
        case Rar5Encryption:
            return malformed("The headers are encrypted.");
        case Rar5End:
            return Outcome::success();
        default:
            if (!(flags & Rar5SkipIfUnknown))
                return malformed("A header is of an unknown type.");
        }
        if (const Outcome moved = after(headerStart + size, dataSize, &at); !moved.ok())
            return moved;
    }
}

Outcome Walk::rar5File(Fields fields, QByteArrayView extraArea, quint64 headerFlags)
{
    quint64 fileFlags = 0;
    quint64 unused = 0;
    quint32 crc = 0;
    quint64 nameSize = 0;
    QByteArrayView name;
    // File flags, unpacked size, attributes, the time and CRC where flagged, compression, host OS, name.
    const bool read = fields.vint(&fileFlags) && fields.vint(&unused) && fields.vint(&unused)
        && (!(fileFlags & Rar5FileTime) || fields.skip(4)) && (!(fileFlags & Rar5FileCrc) || fields.little(&crc))
        && fields.vint(&unused) && fields.vint(&unused) && fields.vint(&nameSize) && fields.bytes(nameSize, &name);
    if (!read)
        return malformed("A file header is shorter than its own fields.");

    // The extra area's records: each its size, then its type. One that makes no sense ends the search:
    // libarchive reads the content anyway, and encrypted content fails its CRC.
    bool encrypted = false;
    for (Fields records(extraArea); records.remaining() > 0;) {
        quint64 recordSize = 0;
        QByteArrayView record;
        quint64 recordType = 0;
        if (!records.vint(&recordSize) || !records.bytes(recordSize, &record) || !Fields(record).vint(&recordType))
            break;
        encrypted = encrypted || recordType == Rar5ExtraEncryption;
    }

    const Part part{upToNul(QString::fromUtf8(name)), fileFlags & Rar5FileCrc ? std::optional(crc) : std::nullopt,
                    bool(headerFlags & Rar5SplitBefore), bool(headerFlags & Rar5SplitAfter), encrypted};
    if (!part.splitBefore)
        add(part);
    else if (m_volume && m_continues && !m_entries->isEmpty())
        continueLast(part); // libarchive reads it on whatever its name
    else
        m_continues = false; // libarchive skips a part whose file starts in an earlier volume
    return Outcome::success();
}

} // namespace

Outcome RarHeaders::read(QIODevice* archive, QList<Entry>* entries)
{
    entries->clear();
    QByteArray start;
    readAt(archive, 0, std::min<quint64>(quint64(archive->size()), sfxSearchLength + rar5Signature.size()), &start);
    // Behind a self-extracting program (Windows or Linux), the archive starts at a 16-byte boundary.
    const bool program = start.startsWith("MZ")
        || start.startsWith("\x7F"
                            "ELF");
    const qsizetype last = program ? qsizetype(std::min<quint64>(quint64(start.size()), sfxSearchLength)) : 1;
    Walk walk(archive, entries);
    for (qsizetype at = 0; at < last; at += 16) {
        const QByteArrayView here = QByteArrayView(start).sliced(at);
        if (here.startsWith(rar4Signature))
            return walk.rar4(quint64(at) + rar4Signature.size());
        if (here.startsWith(rar5Signature))
            return walk.rar5(quint64(at) + rar5Signature.size());
    }
    return malformed("The RAR signature is missing.");
}

} // namespace platform
