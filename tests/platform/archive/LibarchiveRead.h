#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

#include <ostream>

namespace testsupport {

// An entry as libarchive's RAR readers give it, with no policy of ours in between.
struct ReadEntry
{
    QByteArray name; // as the product reads it: UTF-8 where libarchive decodes one, the stored bytes
                     // otherwise
    mode_t type = 0; // AE_IFREG, AE_IFDIR, ...
    QByteArray data = {};
    QByteArray link = {}; // a symbolic link's target
    bool encrypted = false;

    bool operator==(const ReadEntry&) const = default;
};

void PrintTo(const ReadEntry& entry, std::ostream* out);

// Every entry of the RAR 4 or RAR 5 archive `bytes` as libarchive's RAR readers alone read it, names as
// the product reads them (with UTF-8 as the character set, as the machine's locale must not decide what a
// test sees), the content of each read whole unless `withData` is false; `error` is libarchive's message
// where it stops before the end, empty otherwise.
QList<ReadEntry> readByLibarchive(const QByteArray& bytes, QString* error, bool withData = true);

} // namespace testsupport
