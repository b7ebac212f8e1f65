#include "support/Rar4Writer.h"

#include <array>

namespace testsupport {

namespace {

enum : quint8 { MainHeader = 0x73, FileHeader = 0x74, EndHeader = 0x7B };

enum : quint16 {
    SplitAfter = 0x0002,
    Password = 0x0004,
    SolidFile = 0x0010,
    Directory = 0x00E0, // all dictionary-size bits
    LongBlock = 0x8000, // a data area follows the header
    EndNextVolume = 0x0001,
    EndBlockFlags = 0x4000,
};

enum : quint8 { HostWin32 = 2, HostUnix = 3 };

void put8(QByteArray& out, quint8 value)
{
    out.append(char(value));
}

void put16(QByteArray& out, quint16 value)
{
    put8(out, value & 0xFF);
    put8(out, value >> 8);
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A block: its header CRC (the low half of the CRC-32 of everything after it), type, flags, size.
QByteArray block(quint8 type, quint16 flags, const QByteArray& fields)
{
    QByteArray header;
    put8(header, type);
    put16(header, flags);
    put16(header, quint16(2 + 5 + fields.size()));
    header += fields;
    QByteArray out;
    put16(out, quint16(crc32(header) & 0xFFFF));
    return out + header;
}

quint32 unixMode(Rar4Entry::Kind kind)
{
    switch (kind) {
    case Rar4Entry::Symlink:
        return 0120777;
    case Rar4Entry::Fifo:
        return 0010644;
    case Rar4Entry::Device:
        return 0020644;
    default:
        return 0;
    }
}

QByteArray fileBlock(const Rar4Entry& entry, quint16 extraFlags)
{
    const bool folder = entry.kind == Rar4Entry::Folder;
    const bool windows = entry.kind == Rar4Entry::File || folder;
    quint16 flags = LongBlock | extraFlags;
    if (folder)
        flags |= Directory;
    if (entry.encrypted)
        flags |= Password;
    if (entry.continues)
        flags |= SplitAfter;

    QByteArray fields;
    put32(fields, quint32(entry.data.size())); // packed size: stored
    // A split file declares its whole size; this volume holds the first half.
    put32(fields, quint32(entry.data.size() * (entry.continues ? 2 : 1)));
    put8(fields, windows ? HostWin32 : HostUnix);
    put32(fields, crc32(entry.data));
    put32(fields, 0x5A8E3100); // 2025-04-14 06:08, DOS format
    put8(fields, 20);          // version needed: 2.0
    put8(fields, 0x30);        // stored
    put16(fields, quint16(entry.name.size()));
    put32(fields, windows ? (folder ? 0x10 : 0x20) : unixMode(entry.kind));
    fields += entry.name;
    return block(FileHeader, flags, fields) + entry.data;
}

} // namespace

quint32 crc32(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray rar4Archive(const QList<Rar4Entry>& entries, quint16 archiveFlags)
{
    QByteArray out = QByteArray::fromHex("526172211a0700"); // "Rar!" marker block
    out += block(MainHeader, archiveFlags, QByteArray(6, '\0'));
    for (qsizetype i = 0; i < entries.size(); ++i)
        out += fileBlock(entries[i], (archiveFlags & Rar4Solid) && i > 0 ? SolidFile : 0);
    out += block(EndHeader, EndBlockFlags | ((archiveFlags & Rar4Volume) ? EndNextVolume : 0), {});
    return out;
}

} // namespace testsupport
