/*
 * Builds RAR 5 archives byte by byte for tests, storing data uncompressed. rar5Archive writes the
 * signature, a main header, one header per entry from fileHeader, and an end header. fileHeader
 * picks the name, host, attributes and data from the entry's kind, and extraRecords adds the
 * optional time, encryption, hash, version and redirection records. Every header goes through
 * rar5Header, which sets the extra-area and data-area flags from what it is given, prefixes the
 * header with its size as a rar5Number, and puts the CRC-32 of both before them.
 */
#include "support/Rar5Writer.h"

#include "support/Checksums.h"
#include "support/RarParts.h"

namespace testsupport {

namespace {

enum : quint64 { MainHeader = 1, FileHeader = 2, ServiceHeader = 3, EndHeader = 5 };
enum : quint64 { ExtraArea = 0x0001, DataArea = 0x0002, SplitBefore = 0x0008, SplitAfter = 0x0010 };
enum : quint64 { Directory = 0x0001, TimeField = 0x0002, CrcField = 0x0004 };
enum : quint64 { HostWindows = 0, HostUnix = 1 };
enum : quint64 {
    EncryptionRecord = 0x01,
    HashRecord = 0x02,
    TimeRecord = 0x03,
    VersionRecord = 0x04,
    RedirectionRecord = 0x05
};
enum : quint64 { Blake2sp = 0, UnixSymlink = 1 };
enum : quint64 { UnixTime = 0x01, ModificationTime = 0x02 };

constexpr quint32 modified = 1744610880; // 2025-04-14 06:08 UTC

// Little-endian: the low byte goes first.
void put32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char(value >> (8 * i)));
}

// A record is its size, then its type and fields, and the size counts the type's bytes. Example:
// type 2 with 33 bytes of fields gives size 34.
QByteArray record(quint64 type, const QByteArray& fields)
{
    const QByteArray body = rar5Number(type) + fields;
    return rar5Number(quint64(body.size())) + body;
}

// In the order of their types, as the RAR tool writes them, but for a padded time record.
QByteArray extraRecords(const RarEntry& entry, const QByteArray& data)
{
    QByteArray extra;
    // The zero bytes after the four-byte time lie inside the record's size, beyond the fields its
    // flags call for.
    if (entry.timePadding > 0) {
        QByteArray time = rar5Number(UnixTime | ModificationTime);
        put32(time, modified);
        extra += record(TimeRecord, time + QByteArray(entry.timePadding, '\0'));
    }
    if (entry.encrypted) {
        // Version 0, no password check, 2^15 key rounds, a salt and an initialisation vector.
        extra += record(EncryptionRecord,
                        rar5Number(0) + rar5Number(0) + char(15) + QByteArray(16, 's') + QByteArray(16, 'i'));
    }
    // The hash is taken over the `data` passed in, which fileHeader gives as the checked content
    // of the stored part.
    if (entry.withBlake2sp)
        extra += record(HashRecord, rar5Number(Blake2sp) + blake2spOf(data));
    if (entry.version > 0)
        extra += record(VersionRecord, rar5Number(0) + rar5Number(entry.version));
    if (entry.kind == RarEntry::Symlink)
        extra += record(RedirectionRecord,
                        rar5Number(UnixSymlink) + rar5Number(0) + rar5Number(quint64(entry.data.size())) + entry.data);
    return extra;
}

QByteArray fileHeader(const RarEntry& entry)
{
    const bool folder = entry.kind == RarEntry::Folder;
    const bool service =
        entry.kind == RarEntry::SubBlock || entry.kind == RarEntry::OldComment || entry.kind == RarEntry::OldRecovery;
    const bool windows = entry.kind == RarEntry::File || folder || service;
    // Folders and links store no data; a link's bytes go into its redirection record as the target
    // instead.
    const bool withData = !folder && entry.kind != RarEntry::Symlink;
    const QByteArray data = withData ? entry.data : QByteArray();
    const bool withCrc = withData && entry.withCrc;
    // Entries of the old comment and recovery kinds become service headers named CMT and RR.
    const QByteArray name = entry.kind == RarEntry::OldComment ? QByteArray("CMT")
        : entry.kind == RarEntry::OldRecovery                  ? QByteArray("RR")
                                                               : entry.name;
    // The copy carries only the stored bytes, so the whole size, CRC and hash are worked out from
    // what is actually written.
    RarEntry part = entry;
    part.data = data;

    QByteArray fields = rar5Number((folder ? quint64(Directory) : 0) | TimeField | (withCrc ? quint64(CrcField) : 0));
    fields += rar5Number(quint64(wholeSize(part)));
    fields += rar5Number(windows ? (folder ? 0x10 : 0x20) : unixMode(entry.kind));
    put32(fields, modified);
    if (withCrc)
        put32(fields, crc32Of(checkedContent(part)));
    fields += rar5Number(0); // version 0, stored
    fields += rar5Number(windows ? quint64(HostWindows) : quint64(HostUnix));
    fields += rar5Number(quint64(name.size())) + name;
    // Only the split flags are set here; rar5Header adds the extra-area and data-area flags.
    const quint64 flags = (entry.continues ? quint64(SplitAfter) : 0) | (entry.partsBefore ? quint64(SplitBefore) : 0);
    return rar5Header(service ? ServiceHeader : FileHeader, flags, fields, extraRecords(entry, checkedContent(part)),
                      data);
}

} // namespace

// Example: 300 is 0b100101100. Its low seven bits, 0x2C, go first with the high bit set, giving
// 0xAC, then 300 >> 7 = 2 follows, so the result is AC 02. Values below 128 take one byte.
QByteArray rar5Number(quint64 value)
{
    QByteArray out;
    for (; value >= 0x80; value >>= 7)
        out.append(char(0x80 | (value & 0x7F)));
    out.append(char(value));
    return out;
}

QByteArray rar5Header(quint64 type, quint64 flags, const QByteArray& fields, const QByteArray& extra,
                      const QByteArray& data)
{
    // The RAR tool gives every file and service header a data area, an empty one for a folder.
    if (!extra.isEmpty())
        flags |= ExtraArea;
    // File and service headers always get the data-area flag, and so a data size, even with no
    // data; other headers get it only when they carry data.
    if (type == FileHeader || type == ServiceHeader || !data.isEmpty())
        flags |= DataArea;
    QByteArray header = rar5Number(type) + rar5Number(flags);
    if (flags & ExtraArea)
        header += rar5Number(quint64(extra.size()));
    if (flags & DataArea)
        header += rar5Number(quint64(data.size()));
    header += fields + extra;
    // The size counts the bytes after itself, from the type through the extra area; the data is
    // not included.
    const QByteArray sized = rar5Number(quint64(header.size())) + header;
    QByteArray out;
    // The CRC covers the size field and the header, but not the data that follows.
    put32(out, crc32Of(sized));
    return out + sized + data;
}

QByteArray rar5Archive(const QList<RarEntry>& entries, quint64 archiveFlags)
{
    QByteArray out = QByteArray::fromHex("526172211a070100"); // "Rar!" signature, version 5
    // The archive flags are the main header's only field.
    out += rar5Header(MainHeader, 0, rar5Number(archiveFlags));
    for (const RarEntry& entry : entries)
        out += fileHeader(entry);
    // The end header's flags are 0x0001 exactly when the archive flags mark a volume.
    out += rar5Header(EndHeader, 0, rar5Number(archiveFlags & Rar5Volume ? 0x0001 : 0));
    return out;
}

} // namespace testsupport
