#pragma once

#include <QByteArray>

namespace testsupport {

// One entry of a stored RAR 4 or RAR 5 archive. Files and folders are written as a Windows RAR tool
// writes them; links, FIFOs and devices as a Unix one, with the mode in the attributes.
struct RarEntry
{
    enum Kind { File, Folder, Symlink, Fifo, Device };

    QByteArray name; // UTF-8, stored as given: "\" included, as the RAR 4 tool stores paths; RAR 4 stores a
                     // name beyond ASCII as its tool stores Unicode names, unless rawName
    QByteArray data; // a link's target for Symlink
    Kind kind = File;
    bool encrypted = false;    // flagged only: the data stays plain
    bool continues = false;    // split: as much again is in the next volume
    bool withCrc = true;       // RAR 5: the file header stores the data's CRC-32 (RAR 4 headers always do)
    bool withBlake2sp = false; // RAR 5: a hash record stores the data's BLAKE2sp hash (the RAR tool's -htb
                               // writes it in place of the CRC-32: withCrc false)
    quint64 version = 0;       // RAR 5: a file version record gives this copy of the file that number; 0: none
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
