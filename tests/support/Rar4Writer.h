#pragma once

#include <QByteArray>
#include <QList>

namespace testsupport {

// One entry of a stored RAR 4 archive. Files and folders are written as a Windows RAR tool writes them;
// links, FIFOs and devices as a Unix one, with the mode in the attributes.
struct Rar4Entry
{
    enum Kind { File, Folder, Symlink, Fifo, Device };

    QByteArray name; // stored as given, "\" included, as the RAR tool stores paths
    QByteArray data; // a link's target for Symlink
    Kind kind = File;
    bool encrypted = false; // flagged only: the data stays plain
    bool continues = false; // split: as much again is in the next volume
};

enum Rar4ArchiveFlags : quint16 {
    Rar4Volume = 0x0001, // one volume of several
    Rar4Solid = 0x0008,  // entries after the first are flagged solid too
};

// A RAR 4 archive storing `entries` uncompressed (method 0x30): marker block, archive header, a file
// header with CRCs and the data for each entry, end-of-archive block. Tests break the bytes themselves
// to make damaged and truncated archives.
QByteArray rar4Archive(const QList<Rar4Entry>& entries, quint16 archiveFlags = 0);

// The CRC-32 that RAR and ZIP use.
quint32 crc32(const QByteArray& bytes);

} // namespace testsupport
