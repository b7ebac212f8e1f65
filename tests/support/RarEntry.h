#pragma once

#include <QByteArray>

#include <optional>

namespace testsupport {

// One entry of a stored RAR 4 or RAR 5 archive. Files and folders are written as a Windows RAR tool
// writes them; links, FIFOs and devices as a Unix one, with the mode in the attributes. The blocks that
// carry no file are written where they stand in the list: a sub-block is laid out as a file header named
// `name` ("CMT" for a comment, "RR" for a recovery record) with `data` after it, in RAR 5 a service
// header; RAR 4's older comment and recovery blocks are RAR 5 service headers named "CMT" and "RR".
struct RarEntry
{
    enum Kind { File, Folder, Symlink, Fifo, Device, SubBlock, OldComment, OldRecovery };

    QByteArray name; // UTF-8, stored as given: "\" included, as the RAR 4 tool stores paths; RAR 4 stores a
                     // name beyond ASCII as its tool stores Unicode names, unless rawName
    QByteArray data; // a link's target for Symlink
    Kind kind = File;
    bool encrypted = false; // flagged only: the data stays plain
    bool continues = false; // split: as much again is in the next volume
    // Split: this part goes on with a file whose parts before it hold this content. A part before the
    // last stores the checksums of its own data, the last part those of the whole file.
    std::optional<QByteArray> partsBefore = std::nullopt;
    bool withCrc = true;       // RAR 5: the file header stores the data's CRC-32 (RAR 4 headers always do)
    bool withBlake2sp = false; // RAR 5: a hash record stores the data's BLAKE2sp hash (the RAR tool's -htb
                               // writes it in place of the CRC-32: withCrc false)
    quint64 version = 0;       // RAR 5: a file version record gives this copy of the file that number; 0: none
    qsizetype timePadding = 0; // RAR 5: a time record goes first, declaring this many zero bytes more than its
                               // fields fill; libarchive reads them as the next record and misses the rest
    bool rawName = false;      // RAR 4: the name's bytes stored as given without the Unicode flag, as older
                               // packers store a name in a DOS code page
};

// The mode a Unix RAR tool stores in the attributes of a link, FIFO or device.
inline quint32 unixMode(RarEntry::Kind kind)
{
    switch (kind) {
    case RarEntry::Symlink:
        return 0120777;
    case RarEntry::Fifo:
        return 0010644;
    case RarEntry::Device:
        return 0020644;
    default:
        return 0;
    }
}

} // namespace testsupport
