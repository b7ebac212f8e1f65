#include "platform/archive/RarHeaders.h"

#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>

namespace platform {

namespace {

const QByteArrayView rar4Signature("Rar!\x1A\x07\x00", 7);
constexpr quint64 rar5SignatureSize = 8;

// libarchive parses no RAR 4 header from fewer bytes than a block's base, nor a RAR 5 one from fewer than
// the header's CRC and the eight bytes it reads ahead for the size: it ends the archive there.
constexpr qsizetype rar4FewestParsed = 7;
constexpr qsizetype rar5FewestParsed = 4 + 8;

// libarchive refuses a larger RAR 5 header; reading no more keeps a hostile size from costing memory.
constexpr quint64 rar5HeaderLimit = 2 * 1024 * 1024;
constexpr qsizetype blake2spSize = 32;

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
    Rar5Mark = 0,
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
};

// The records of a RAR 5 file header's extra area.
enum : quint64 {
    Rar5EncryptionRecord = 1,
    Rar5HashRecord = 2,
    Rar5TimeRecord = 3,
    Rar5VersionRecord = 4,
    Rar5RedirectionRecord = 5,
    Rar5OwnerRecord = 6,
    Rar5Blake2sp = 0,
    Rar5TimeUnix = 0x01,
    Rar5TimeModified = 0x02,
    Rar5TimeCreated = 0x04,
    Rar5TimeAccessed = 0x08,
    Rar5TimeNanoseconds = 0x10,
    Rar5OwnerUserName = 0x01,
    Rar5OwnerGroupName = 0x02,
    Rar5OwnerUserId = 0x04,
    Rar5OwnerGroupId = 0x08,
};

Outcome malformed(const char* why)
{
    return Outcome::failure(QString::fromLatin1(why));
}

Outcome cutShort()
{
    return malformed("A header runs past the end of the file.");
}

Outcome dataPastTheEnd()
{
    return malformed("An entry's data runs past the end of the file.");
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
    // RAR 5's variable-length number: 7 bits a byte, low bits first, at most 10 bytes and 64 bits. `length`
    // is how many bytes it took.
    bool vint(quint64* value, qsizetype* length = nullptr)
    {
        quint64 result = 0;
        const qsizetype start = m_at;
        for (int i = 0; i < 10 && m_at < m_bytes.size(); ++i) {
            const quint8 byte = quint8(m_bytes[m_at++]);
            const quint64 bits = byte & 0x7F;
            if (i == 9 && bits > 1)
                break;
            result |= bits << (7 * i);
            if (!(byte & 0x80)) {
                *value = result;
                if (length)
                    *length = m_at - start;
                return true;
            }
        }
        m_at = start;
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

QByteArrayView upToNul(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.first(nul);
}

// RAR 4 stores "\" between folders; libarchive turns it into "/" up to the first NUL, as C strings go.
QByteArray withSlashes(QByteArrayView field)
{
    QByteArray bytes = field.toByteArray();
    std::replace(bytes.begin(), bytes.begin() + upToNul(field).size(), '\\', '/');
    return bytes;
}

// UTF-16 code units as UTF-8, up to the first NUL; an unpaired surrogate becomes U+FFFD.
QByteArray utf8FromUtf16(const std::u16string& units)
{
    QByteArray out;
    const auto put = [&out](char32_t c) {
        if (c < 0x80) {
            out.append(char(c));
        } else if (c < 0x800) {
            out.append(char(0xC0 | c >> 6)).append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.append(char(0xE0 | c >> 12)).append(char(0x80 | (c >> 6 & 0x3F))).append(char(0x80 | (c & 0x3F)));
        } else {
            out.append(char(0xF0 | c >> 18))
                .append(char(0x80 | (c >> 12 & 0x3F)))
                .append(char(0x80 | (c >> 6 & 0x3F)))
                .append(char(0x80 | (c & 0x3F)));
        }
    };
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            put(0x10000 + (char32_t(unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        else if (unit >= 0xD800 && unit < 0xE000)
            put(0xFFFD);
        else
            put(unit);
    }
    return out;
}

// A RAR 4 file header's name, and the bytes libarchive compares with the name before it. With the
// Unicode flag and a NUL in the field, the field holds a name in a DOS code page, the NUL and the
// Unicode name coded against it: libarchive decodes that to UTF-16 (compared as such) and names the entry
// in UTF-8. With the flag and no NUL the field is UTF-8; without the flag it is the bytes of a DOS code
// page, named and compared as they are. `header` runs on from the field to the end of the header: a coded
// name that runs past its field is read on there, as libarchive reads it.
void rar4Name(QByteArrayView field, QByteArrayView header, bool unicode, QByteArray* name, QByteArray* key)
{
    const qsizetype nul = field.indexOf('\0');
    if (!unicode || nul < 0) {
        *key = withSlashes(field);
        *name = upToNul(*key).toByteArray();
        return;
    }
    const auto byte = [&header](qsizetype at) { return at < header.size() ? quint8(header[at]) : quint8(0); };
    const qsizetype maxLength = field.size();
    std::u16string decoded;
    qsizetype at = nul + 1;
    const quint8 high = byte(at++);
    quint8 flags = 0;
    int flagBits = 0;
    while (at < field.size() && qsizetype(decoded.size()) < maxLength) {
        if (flagBits == 0) {
            flags = byte(at++);
            flagBits = 8;
        }
        flagBits -= 2;
        switch ((flags >> flagBits) & 3) {
        case 0:
            decoded += char16_t(byte(at++));
            break;
        case 1:
            decoded += char16_t(high << 8 | byte(at++));
            break;
        case 2:
            decoded += char16_t(byte(at + 1) << 8 | byte(at));
            at += 2;
            break;
        default: {
            // A run taken from the name in the code page, its bytes shifted by a correction.
            const quint8 length = byte(at++);
            quint8 correction = 0;
            quint8 runHigh = 0;
            if (length & 0x80) {
                correction = byte(at++);
                runHigh = high;
            }
            for (int left = (length & 0x7F) + 2; left > 0 && qsizetype(decoded.size()) < maxLength; --left)
                decoded += char16_t(runHigh << 8 | quint8(byte(qsizetype(decoded.size())) + correction));
        }
        }
    }
    for (char16_t& unit : decoded) {
        if (unit == 0)
            break;
        if (unit == u'\\')
            unit = u'/';
    }
    key->clear();
    for (const char16_t unit : decoded)
        key->append(char(unit >> 8)).append(char(unit & 0xFF));
    key->append('\0'); // libarchive counts one terminating NUL in
    *name = utf8FromUtf16(decoded);
}

} // namespace

// The file from a position on, a window of it in memory at a time: headers are read one by one as the
// walk moves forward, and the data between them is never read.
class RarHeaders::Window
{
public:
    explicit Window(QIODevice* in)
        : m_in(in)
        , m_size(quint64(std::max<qint64>(in->size(), 0)))
    {
    }

    quint64 size() const { return m_size; }

    // The `count` bytes at `offset`, or false where the file ends first.
    bool view(quint64 offset, quint64 count, QByteArrayView* out)
    {
        if (offset > m_size || count > m_size - offset)
            return false;
        if (offset < m_start || offset + count > m_start + quint64(m_buffer.size())) {
            const quint64 length = std::min(std::max(count, chunk), m_size - offset);
            m_buffer.resize(qsizetype(length));
            if (!m_in->seek(qint64(offset)) || m_in->read(m_buffer.data(), qint64(length)) != qint64(length)) {
                m_buffer.clear();
                return false;
            }
            m_start = offset;
        }
        *out = QByteArrayView(m_buffer).sliced(qsizetype(offset - m_start), qsizetype(count));
        return true;
    }

    // As many of the `count` bytes at `offset` as the file holds.
    QByteArrayView upTo(quint64 offset, quint64 count)
    {
        QByteArrayView out;
        if (offset <= m_size)
            view(offset, std::min(count, m_size - offset), &out);
        return out;
    }

private:
    static constexpr quint64 chunk = 64 * 1024;

    QIODevice* m_in;
    quint64 m_size;
    QByteArray m_buffer;
    quint64 m_start = 0; // the file position of the buffer's first byte
};

// One header as read, before anything of the walk changes.
struct RarHeaders::Header
{
    enum Kind { End, Main, Other, File };

    Kind kind = End;
    quint64 next = 0;    // where the header after it starts
    Outcome beyond;      // File: why there is no next header (its data runs past the end of the file)
    bool volume = false; // Main: the archive is one volume of several
    // File: a file header, or a RAR 4 sub-block
    QByteArray name;
    QByteArray key; // RAR 4: the bytes libarchive compares with the name before it
    std::optional<quint32> crc;
    std::optional<QByteArray> blake2sp;
    bool splitBefore = false;
    bool splitAfter = false;
    bool encrypted = false;
    bool subBlock = false;
};

namespace {

// The data after a header, which must lie within the file; past the end, nothing comes after it.
Outcome after(quint64 headerEnd, quint64 dataSize, quint64 fileSize, quint64* next)
{
    if (headerEnd > fileSize || dataSize > fileSize - headerEnd) {
        *next = fileSize;
        return dataPastTheEnd();
    }
    *next = headerEnd + dataSize;
    return Outcome::success();
}

// The extra area of a RAR 5 file header, record by record as libarchive's reader takes it: a hash record
// gives the BLAKE2sp hash, a file version record adds ";N" to the name; an encryption record, a record of
// another kind or one that runs past the area ends the search, and libarchive skips the rest. Like
// libarchive, the walk goes on after each record where its fields end, counting down the area's size the
// way libarchive counts it.
void readExtraRecords(QByteArrayView area, QByteArray* name, std::optional<QByteArray>* blake2sp)
{
    Fields fields(area);
    qint64 left = area.size();
    quint64 value = 0;
    qsizetype length = 0;
    const auto number = [&](quint64* out) {
        if (!fields.vint(out, &length))
            return false;
        left -= length;
        return true;
    };
    const auto skip = [&](quint64 count) {
        left -= qint64(count);
        return fields.skip(count);
    };
    // A name or link target: its size, counted as one byte, then the bytes.
    const auto text = [&] {
        if (!fields.vint(&value) || !fields.skip(value))
            return false;
        left -= qint64(value) + 1;
        return true;
    };
    while (left > 0) {
        quint64 type = 0;
        if (!number(&value) || !number(&type))
            return;
        switch (type) {
        case Rar5HashRecord: {
            if (!number(&value))
                return;
            // libarchive fails the header on another kind of hash, unless a later record gets it through.
            QByteArrayView hash;
            if (value == Rar5Blake2sp) {
                if (!fields.bytes(blake2spSize, &hash))
                    return;
                left -= blake2spSize;
                *blake2sp = hash.toByteArray();
            }
            break;
        }
        case Rar5TimeRecord: {
            if (!number(&value))
                return;
            const quint64 size = (value & Rar5TimeUnix) ? 4 : 8;
            for (const quint64 time : {Rar5TimeModified, Rar5TimeCreated, Rar5TimeAccessed}) {
                if ((value & time) && !skip(size))
                    return;
            }
            if ((value & Rar5TimeNanoseconds) && !skip(4))
                return;
            break;
        }
        case Rar5RedirectionRecord:
            if (!number(&value) || !number(&value) || !text())
                return;
            break;
        case Rar5OwnerRecord: {
            quint64 flags = 0;
            if (!number(&flags) || ((flags & Rar5OwnerUserName) && !text()) || ((flags & Rar5OwnerGroupName) && !text())
                || ((flags & Rar5OwnerUserId) && !number(&value)) || ((flags & Rar5OwnerGroupId) && !number(&value)))
                return;
            break;
        }
        case Rar5VersionRecord:
            if (!number(&value) || !number(&value))
                return;
            *name += ';' + QByteArray::number(value);
            break;
        default:
            return;
        }
    }
}

// The extra area's records as the RAR tool writes them, each found by its own size: libarchive reads them
// field by field, and after a record larger than its fields reads on in its padding and misses what comes
// behind it.
struct SizedRecords
{
    bool encrypted = false;
    std::optional<QByteArray> blake2sp;
};

SizedRecords sizedRecords(QByteArrayView area)
{
    SizedRecords found;
    for (Fields records(area); records.remaining() > 0;) {
        quint64 recordSize = 0;
        QByteArrayView record;
        if (!records.vint(&recordSize) || !records.bytes(recordSize, &record))
            break;
        Fields fields(record);
        quint64 type = 0;
        quint64 hashType = 0;
        QByteArrayView hash;
        if (!fields.vint(&type))
            break;
        if (type == Rar5EncryptionRecord)
            found.encrypted = true;
        if (type == Rar5HashRecord && fields.vint(&hashType) && hashType == Rar5Blake2sp
            && fields.bytes(blake2spSize, &hash))
            found.blake2sp = hash.toByteArray();
    }
    return found;
}

// Whether the bytes at the end of a RAR 5 archive, too few for libarchive to parse, already show the start
// of a file header: the header's CRC, its size and the file header's type.
bool rar5ShowsFileHeader(QByteArrayView tail)
{
    Fields fields(tail);
    quint64 size = 0;
    quint64 type = 0;
    return fields.skip(4) && fields.vint(&size) && fields.vint(&type) && type == Rar5File;
}

} // namespace

RarHeaders::RarHeaders(QIODevice* archive, const ArchiveFormat& format)
    : m_window(std::make_unique<Window>(archive))
    , m_family(format.family)
    // libarchive reads RAR 4's signature as its first block, and steps over RAR 5's.
    , m_at(quint64(format.signatureAt) + (format.family == ArchiveFormat::Rar5 ? rar5SignatureSize : 0))
{
    if (m_family == ArchiveFormat::Zip)
        m_failure = malformed("The RAR signature is missing.");
}

RarHeaders::~RarHeaders() = default;

Outcome RarHeaders::read(quint64 at, Header* header)
{
    *header = {};
    return m_family == ArchiveFormat::Rar4 ? readRar4(at, header) : readRar5(at, header);
}

Outcome RarHeaders::next(Entry* entry, bool* atEnd)
{
    *atEnd = false;
    for (;;) {
        if (!m_failure.ok())
            return m_failure;
        Header header;
        if (const Outcome read = this->read(m_at, &header); !read.ok()) {
            m_failure = read;
            return read;
        }
        if (header.kind == Header::End) {
            *atEnd = true;
            return Outcome::success();
        }
        m_at = header.next;
        // libarchive reads the entry and fails at its data; the walk fails at the next call.
        m_failure = header.beyond;
        if (header.kind == Header::Main)
            m_volume = header.volume;
        if (header.kind != Header::File)
            continue;

        bool repeated = false;
        if (m_family == ArchiveFormat::Rar4) {
            repeated = m_previousKey == header.key;
            m_previousKey = header.key;
            if (header.subBlock)
                continue;
        } else if (header.splitBefore) {
            continue; // libarchive skips a part whose file starts in an earlier volume
        }
        const bool whole = !header.splitBefore && !header.splitAfter && !repeated;
        *entry = {header.name, whole ? header.crc : std::nullopt, whole ? header.blake2sp : std::nullopt, repeated,
                  header.encrypted};
        if (!repeated && m_volume && header.splitAfter)
            readOn(entry, !header.splitBefore, header.key);
        return Outcome::success();
    }
}

// The parts after the first of a file split across volumes that follow it in this archive, read on as
// libarchive reads them as the same entry: in RAR 4 those named as it, in RAR 5 those marked as split
// before, whatever their name. A part before the last stores the checksums of that part alone, the last
// part those of the whole file. Anything else ends the parts; libarchive then fails to read the entry.
void RarHeaders::readOn(Entry* entry, bool startsHere, const QByteArray& key)
{
    for (quint64 at = m_at;;) {
        Header part;
        if (!read(at, &part).ok() || part.kind == Header::End)
            return;
        at = part.next;
        if (part.kind != Header::File)
            continue;
        const bool continues = m_family == ArchiveFormat::Rar4 ? !part.subBlock && part.key == key : part.splitBefore;
        if (!continues)
            return;
        const bool last = startsHere && !part.splitAfter;
        entry->crc = last ? part.crc : std::nullopt;
        entry->blake2sp = last ? part.blake2sp : std::nullopt;
        entry->encrypted = entry->encrypted || part.encrypted;
        m_at = at;
        m_failure = part.beyond;
        if (!part.splitAfter || !m_failure.ok())
            return;
    }
}

Outcome RarHeaders::readRar4(quint64 at, Header* header)
{
    const quint64 fileSize = m_window->size();
    // The end, as for libarchive, unless the bytes show a file header's type: libarchive would never return
    // that file. An archive made without an end-of-archive block ends here too.
    const QByteArrayView base = m_window->upTo(at, rar4FewestParsed);
    if (base.size() < rar4FewestParsed)
        return base.size() > 2 && quint8(base[2]) == Rar4File ? cutShort() : Outcome::success();
    Fields fields(base);
    quint16 crc = 0;
    quint8 type = 0;
    quint16 flags = 0;
    quint16 size = 0;
    fields.little(&crc);
    fields.little(&type);
    fields.little(&flags);
    fields.little(&size);
    if (type == Rar4Mark) {
        // libarchive takes the signature's seven bytes for this block, whatever its size says.
        if (base != rar4Signature)
            return malformed("A marker block is not the RAR signature.");
        header->kind = Header::Other;
        header->next = at + 7;
        return Outcome::success();
    }
    if (size < 7)
        return malformed("A header is shorter than its own fields.");
    QByteArrayView bytes;
    if (!m_window->view(at, size, &bytes))
        return cutShort();

    quint64 dataSize = 0;
    switch (type) {
    case Rar4Main:
        if (flags & Rar4MainEncryptedHeaders)
            return malformed("The headers are encrypted.");
        header->kind = Header::Main;
        header->volume = flags & Rar4MainVolume;
        break;
    case Rar4File:
    case Rar4NewSub: {
        quint32 packedSize = 0;
        quint32 crc32 = 0;
        quint16 nameSize = 0;
        quint32 highPackedSize = 0;
        QByteArrayView nameField;
        // Base header, then packed and unpacked size, host OS, CRC, time, version and method before the
        // name size; the attributes and, for large files, the high halves of both sizes before the name.
        Fields file(bytes);
        const bool read = file.skip(7) && file.little(&packedSize) && file.skip(4 + 1) && file.little(&crc32)
            && file.skip(4 + 1 + 1) && file.little(&nameSize) && file.skip(4)
            && (!(flags & Rar4Large) || (file.little(&highPackedSize) && file.skip(4)))
            && file.bytes(nameSize, &nameField);
        if (!read)
            return malformed("A file header is shorter than its own fields.");
        dataSize = quint64(highPackedSize) << 32 | packedSize;
        rar4Name(nameField, bytes.sliced(file.position() - nameSize), flags & Rar4Unicode, &header->name, &header->key);
        header->kind = Header::File;
        header->crc = crc32;
        header->splitBefore = flags & Rar4SplitBefore;
        header->splitAfter = flags & Rar4SplitAfter;
        header->encrypted = flags & Rar4Password;
        header->subBlock = type == Rar4NewSub;
        header->beyond = after(at + size, dataSize, fileSize, &header->next);
        return Outcome::success();
    }
    default:
        if (type < Rar4Comment || (type > Rar4Sign && type != Rar4End))
            return malformed("A header is of an unknown type.");
        if (flags & Rar4DataSize) {
            Fields block(bytes);
            quint32 added = 0;
            if (!block.skip(7) || !block.little(&added))
                return malformed("A header is shorter than its own fields.");
            dataSize = added;
        }
        if (type == Rar4End)
            return Outcome::success();
        header->kind = Header::Other;
    }
    return after(at + size, dataSize, fileSize, &header->next);
}

Outcome RarHeaders::readRar5(quint64 at, Header* header)
{
    const quint64 fileSize = m_window->size();
    // The header's CRC, then its size: a number of at most 10 bytes; then its type.
    const QByteArrayView start = m_window->upTo(at, 4 + 10 + 10);
    // The end, as for libarchive, unless the bytes show a file header: libarchive would never return that
    // file. No whole file header fits in so few bytes.
    if (start.size() < rar5FewestParsed && !rar5ShowsFileHeader(start))
        return Outcome::success();
    Fields sizeField(start.sliced(4));
    quint64 size = 0;
    if (!sizeField.vint(&size))
        return start.size() < 4 + 10 ? cutShort() : malformed("A header's size is too long a number.");
    if (size == 0 || size > rar5HeaderLimit)
        return malformed("A header's size is out of range.");
    const quint64 headerStart = at + 4 + quint64(sizeField.position());
    QByteArrayView bytes;
    if (!m_window->view(headerStart, size, &bytes))
        return cutShort();

    Fields fields(bytes);
    quint64 type = 0;
    quint64 flags = 0;
    quint64 extraSize = 0;
    quint64 dataSize = 0;
    if (!fields.vint(&type) || !fields.vint(&flags) || ((flags & Rar5ExtraArea) && !fields.vint(&extraSize))
        || ((flags & Rar5DataArea) && !fields.vint(&dataSize)) || extraSize > fields.remaining())
        return malformed("A header is shorter than its own fields.");
    const QByteArrayView extraArea = bytes.last(qsizetype(extraSize));
    Fields body(bytes.sliced(fields.position(), qsizetype(fields.remaining() - extraSize)));

    switch (type) {
    case Rar5Mark:
    case Rar5End:
        return Outcome::success(); // libarchive reads no further
    case Rar5Main: {
        quint64 archiveFlags = 0;
        if (!body.vint(&archiveFlags))
            return malformed("The archive header is shorter than its own fields.");
        header->kind = Header::Main;
        header->volume = archiveFlags & Rar5MainVolume;
        break;
    }
    case Rar5File: {
        quint64 fileFlags = 0;
        quint64 unused = 0;
        quint32 crc = 0;
        quint64 nameSize = 0;
        QByteArrayView name;
        // File flags, unpacked size, attributes, the time and CRC where flagged, compression, host OS, name.
        const bool read = body.vint(&fileFlags) && body.vint(&unused) && body.vint(&unused)
            && (!(fileFlags & Rar5FileTime) || body.skip(4)) && (!(fileFlags & Rar5FileCrc) || body.little(&crc))
            && body.vint(&unused) && body.vint(&unused) && body.vint(&nameSize) && body.bytes(nameSize, &name);
        if (!read)
            return malformed("A file header is shorter than its own fields.");
        header->kind = Header::File;
        header->name = upToNul(name).toByteArray();
        if (fileFlags & Rar5FileCrc)
            header->crc = crc;
        readExtraRecords(extraArea, &header->name, &header->blake2sp);
        // The hash the RAR tool stored; where the records' sizes give none, the one libarchive reads.
        const SizedRecords sized = sizedRecords(extraArea);
        if (sized.blake2sp)
            header->blake2sp = sized.blake2sp;
        header->encrypted = sized.encrypted;
        header->splitBefore = flags & Rar5SplitBefore;
        header->splitAfter = flags & Rar5SplitAfter;
        header->beyond = after(headerStart + size, dataSize, fileSize, &header->next);
        return Outcome::success();
    }
    case Rar5Service:
        header->kind = Header::Other;
        break;
    case Rar5Encryption:
        return malformed("The headers are encrypted.");
    default:
        if (!(flags & Rar5SkipIfUnknown))
            return malformed("A header is of an unknown type.");
        header->kind = Header::Other;
    }
    return after(headerStart + size, dataSize, fileSize, &header->next);
}

} // namespace platform
