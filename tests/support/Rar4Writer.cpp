#include "support/Rar4Writer.h"

#include "support/Checksums.h"
#include "support/RarParts.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>

namespace testsupport {

namespace {

enum : quint8 {
    MainHeader = 0x73,
    FileHeader = 0x74,
    CommentBlock = 0x75,
    ProtectBlock = 0x78,
    SubBlockHeader = 0x7A,
    EndHeader = 0x7B,
};

enum : quint16 {
    SplitBefore = 0x0001,
    SplitAfter = 0x0002,
    Password = 0x0004,
    SolidFile = 0x0010,
    UnicodeName = 0x0200,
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

// A block: its header CRC (the low half of the CRC-32 of everything after it up to `checkedData`, which
// follows the header), type, flags, size.
QByteArray block(quint8 type, quint16 flags, const QByteArray& fields, const QByteArray& checkedData = {})
{
    QByteArray header;
    put8(header, type);
    put16(header, flags);
    put16(header, quint16(2 + 5 + fields.size()));
    header += fields;
    QByteArray out;
    put16(out, quint16(crc32Of(header + checkedData) & 0xFFFF));
    return out + header + checkedData;
}

// The byte a name has in the DOS code page the RAR 4 tool stores beside the Unicode name: ASCII as itself,
// Cyrillic as code page 866 has it (as a Russian Windows stores it), "?" for anything else.
char oemByte(char16_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= 0x410 && c < 0x440) // А to п
        return char(0x80 + (c - 0x410));
    if (c >= 0x440 && c < 0x450) // р to я
        return char(0xE0 + (c - 0x440));
    return '?';
}

// A name beyond ASCII as the RAR 4 tool stores it: the name in the DOS code page, a NUL, and the Unicode
// name coded against it: a high byte shared by the codes, then a flag byte before every four codes. A
// code is a character below 256, one with the shared high byte, a whole character, or a run of two to
// 129 characters taken from the DOS name: as it stands (ASCII), or each byte shifted by one correction
// under the shared high byte (the Cyrillic of code page 866). A run is taken wherever one starts.
QByteArray unicodeNameField(const QString& name)
{
    QByteArray oem;
    quint8 high = 0;
    for (const QChar c : name) {
        oem.append(oemByte(c.unicode()));
        if (c.unicode() >= 0x100 && high == 0)
            high = quint8(c.unicode() >> 8);
    }
    QByteArray coded(1, char(high));
    qsizetype flagsAt = 0;
    int codesInFlags = 4;
    const auto code = [&](int kind, const QByteArray& bytes) {
        if (codesInFlags == 4) {
            flagsAt = coded.size();
            coded.append('\0');
            codesInFlags = 0;
        }
        coded[flagsAt] = char(quint8(coded[flagsAt]) | kind << (6 - 2 * codesInFlags++));
        coded += bytes;
    };
    // How far from `i` the characters are the DOS name's bytes shifted by `correction` under `runHigh`.
    const auto runFrom = [&](qsizetype i, quint8 runHigh, quint8 correction) {
        qsizetype run = 0;
        while (i + run < name.size() && run < 129
               && name[i + run].unicode() == (runHigh << 8 | quint8(quint8(oem[i + run]) + correction)))
            ++run;
        return run;
    };
    for (qsizetype i = 0; i < name.size();) {
        const char16_t c = name[i].unicode();
        if (const qsizetype run = runFrom(i, 0, 0); run >= 2) {
            code(3, QByteArray(1, char(run - 2)));
            i += run;
            continue;
        }
        const quint8 correction = quint8((c & 0xFF) - quint8(oem[i]));
        if (const qsizetype run = runFrom(i, high, correction); c >> 8 == high && run >= 2) {
            code(3, QByteArray(1, char(0x80 | (run - 2))) + char(correction));
            i += run;
            continue;
        }
        ++i;
        if (c < 0x100)
            code(0, QByteArray(1, char(c)));
        else if (c >> 8 == high)
            code(1, QByteArray(1, char(c & 0xFF)));
        else
            code(2, QByteArray(1, char(c & 0xFF)) + char(c >> 8));
    }
    return oem + '\0' + coded;
}

bool beyondAscii(const QByteArray& name)
{
    return std::any_of(name.cbegin(), name.cend(), [](char c) { return quint8(c) >= 0x80; });
}

QByteArray fileBlock(const RarEntry& entry, quint16 extraFlags)
{
    if (entry.kind == RarEntry::OldComment) {
        QByteArray fields;
        put16(fields, 0);   // no text
        put8(fields, 15);   // version needed: 1.5
        put8(fields, 0x30); // stored
        put16(fields, 0);   // its CRC
        return block(CommentBlock, 0, fields);
    }
    if (entry.kind == RarEntry::OldRecovery) {
        QByteArray fields;
        put32(fields, quint32(entry.data.size()));
        put8(fields, 1);  // version
        put16(fields, 1); // recovery sectors
        put32(fields, 1); // blocks covered
        fields += "Protect+";
        return block(ProtectBlock, LongBlock, fields, entry.data);
    }
    const bool folder = entry.kind == RarEntry::Folder;
    const bool windows = entry.kind == RarEntry::File || folder || entry.kind == RarEntry::SubBlock;
    quint16 flags = LongBlock | extraFlags;
    if (folder)
        flags |= Directory;
    if (entry.encrypted)
        flags |= Password;
    if (entry.continues)
        flags |= SplitAfter;
    if (entry.partsBefore)
        flags |= SplitBefore;
    // Names are given in UTF-8; a leading byte-order mark is a character of the name like any other.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QByteArray name = beyondAscii(entry.name) && !entry.rawName ? unicodeNameField(utf8(entry.name)) : entry.name;
    if (name != entry.name)
        flags |= UnicodeName;

    QByteArray fields;
    put32(fields, quint32(entry.data.size())); // packed size: stored
    put32(fields, quint32(wholeSize(entry)));
    put8(fields, windows ? HostWin32 : HostUnix);
    put32(fields, crc32Of(checkedContent(entry)));
    put32(fields, 0x5A8E3100); // 2025-04-14 06:08, DOS format
    put8(fields, 20);          // version needed: 2.0
    put8(fields, 0x30);        // stored
    put16(fields, quint16(name.size()));
    put32(fields, windows ? (folder ? 0x10 : 0x20) : unixMode(entry.kind));
    fields += name;
    return block(entry.kind == RarEntry::SubBlock ? SubBlockHeader : FileHeader, flags, fields) + entry.data;
}

} // namespace

QByteArray rar4Archive(const QList<RarEntry>& entries, quint16 archiveFlags)
{
    QByteArray out = QByteArray::fromHex("526172211a0700"); // "Rar!" marker block
    out += block(MainHeader, archiveFlags, QByteArray(6, '\0'));
    for (qsizetype i = 0; i < entries.size(); ++i)
        out += fileBlock(entries[i], (archiveFlags & Rar4Solid) && i > 0 ? SolidFile : 0);
    out += block(EndHeader, EndBlockFlags | ((archiveFlags & Rar4Volume) ? EndNextVolume : 0), {});
    return out;
}

} // namespace testsupport
