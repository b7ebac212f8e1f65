#pragma once

#include <QByteArray>

namespace testsupport {

// One entry of a stored RAR 4 or RAR 5 archive. Files and folders are written as a Windows RAR tool
// writes them; links, FIFOs and devices as a Unix one, with the mode in the attributes.
struct RarEntry
{
    enum Kind { File, Folder, Symlink, Fifo, Device };

    QByteArray name; // UTF-8, stored as given: "\" included, as the RAR 4 tool stores paths; RAR 4 stores a
                     // name beyond ASCII as its tool stores Unicode names
    QByteArray data; // a link's target for Symlink
    Kind kind = File;
    bool encrypted = false; // flagged only: the data stays plain
    bool continues = false; // split: as much again is in the next volume
    bool withCrc = true;    // RAR 5: the file header stores the data's CRC-32 (RAR 4 headers always do)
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
