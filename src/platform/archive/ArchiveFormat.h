#pragma once

#include <QtGlobal>

class QIODevice;

namespace platform {

// Which of libarchive's readers an archive is for, told by its signature: libarchive's own bidding lets a
// ZIP end record in a RAR's last bytes (a stored .docx, .zip or .jar as its last entry) outbid the RAR
// readers, and the RAR's own files would never be seen.
struct ArchiveFormat
{
    enum Family { Zip, Rar4, Rar5 };

    Family family = Zip;
    qint64 signatureAt = 0; // RAR 4 and RAR 5: where the signature starts

    // A RAR 4 or RAR 5 signature at the start of `file`; or, behind a self-extracting program (Windows or
    // Linux), the first one at a 16-byte step within 128 KiB (RAR 4) or 512 KiB (RAR 5) of its start, where
    // libarchive's RAR readers look for it; a ZIP otherwise.
    static ArchiveFormat of(QIODevice* file);
};

} // namespace platform
