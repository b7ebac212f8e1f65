#pragma once

#include "platform/core/Outcome.h"

#include <QList>
#include <QString>

#include <optional>

class QIODevice;

namespace platform {

// Reads the headers of a RAR 4 or RAR 5 archive for what libarchive checks too late or not at all: the
// CRC-32 each file header stores for the file's content (libarchive ends a stored entry before comparing
// it), and an entry that libarchive cannot tell apart. The archive is hostile input: every field is
// bounds-checked and the walk always moves forward.
class RarHeaders
{
public:
    // A file or folder as libarchive's RAR readers return it, in the same order: RAR 5 service headers
    // and RAR 4 sub-blocks are not entries, the parts of a file split across volumes are one, and a RAR 5
    // part whose start is in an earlier volume is skipped.
    struct Entry
    {
        QString name;               // decoded as libarchive decodes it, the separators as stored
        std::optional<quint32> crc; // of the whole content; none where the headers here do not hold it
        bool repeated = false;      // RAR 4: named as the header before it, which libarchive then reads as
                                    // that one's continuation and returns without a name
        bool encrypted = false;     // RAR 5: libarchive does not say so
    };

    // Walks `archive` from its start to the end-of-archive header or the end of the file. What the walk
    // cannot make sense of ends it with a failure; the entries found before it are kept.
    static Outcome read(QIODevice* archive, QList<Entry>* entries);
};

} // namespace platform
