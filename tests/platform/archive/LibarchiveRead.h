#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

#include <ostream>

struct archive_entry;

namespace testsupport {

// An entry as libarchive's RAR readers give it, with no policy of ours in between.
struct ReadEntry
{
    QByteArray name;     // as the product reads it: see entryName
    mode_t type = 0;     // AE_IFREG, AE_IFDIR, ...
    QByteArray data = {};
    QByteArray link = {}; // a symbolic link's target
    bool encrypted = false;

    bool operator==(const ReadEntry&) const = default;
};

void PrintTo(const ReadEntry& entry, std::ostream* out);

// The entry's name as the product reads it: UTF-8 where libarchive decodes one, the stored bytes
// otherwise. Read, as the product reads it, with a platform::Utf8Names in scope from before the header
// was read: libarchive converts a Unicode RAR 4 name into the locale's character set, and the machine's
// locale must not decide what a test sees.
QByteArray entryName(archive_entry* entry);

// Every entry of the RAR 4 or RAR 5 archive `bytes` as libarchive's RAR readers alone read it, names as
// the product reads them, the
// content of each read whole unless `withData` is false; `error` is libarchive's message where it stops
// before the end, empty otherwise.
QList<ReadEntry> readByLibarchive(const QByteArray& bytes, QString* error, bool withData = true);

} // namespace testsupport
