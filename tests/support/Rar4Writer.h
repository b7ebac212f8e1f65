#pragma once

#include "support/RarEntry.h"

#include <QByteArray>
#include <QList>

namespace testsupport {

enum Rar4ArchiveFlags : quint16 {
    Rar4Volume = 0x0001, // one volume of several
    Rar4Solid = 0x0008,  // entries after the first are flagged solid too
};

// A RAR 4 archive storing `entries` uncompressed (method 0x30): marker block, archive header, a file
// header with CRCs and the data for each entry, end-of-archive block. Tests break the bytes themselves
// to make damaged and truncated archives.
QByteArray rar4Archive(const QList<RarEntry>& entries, quint16 archiveFlags = 0);

} // namespace testsupport
