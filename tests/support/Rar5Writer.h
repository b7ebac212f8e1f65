#pragma once

#include "support/RarEntry.h"

#include <QByteArray>
#include <QList>

namespace testsupport {

enum Rar5ArchiveFlags : quint64 {
    Rar5Volume = 0x0001, // one volume of several
};

// A RAR 5 archive storing `entries` uncompressed (method 0): signature, main archive header, a file
// header and the data for each entry, end-of-archive header, every header with its CRC-32 and each file
// header with its data's CRC-32 unless the entry says otherwise. A symbolic link carries its target in a
// redirection record, an encrypted entry an encryption record; a hash record and a file version record
// follow where the entry asks for them.
QByteArray rar5Archive(const QList<RarEntry>& entries, quint64 archiveFlags = 0);

// RAR 5's variable-length number: 7 bits a byte, low bits first.
QByteArray rar5Number(quint64 value);

// A RAR 5 header of `type`: CRC-32, size, type, flags and the extra and data sizes the flags call for,
// `fields`, `extra`; the data follows it.
QByteArray rar5Header(quint64 type, quint64 flags, const QByteArray& fields, const QByteArray& extra = {},
                      const QByteArray& data = {});

} // namespace testsupport
