#pragma once

#include "platform/archive/ArchiveFormat.h"
#include "platform/core/Outcome.h"

#include <QByteArray>

#include <memory>
#include <optional>

class QIODevice;

namespace platform {

// Walks the headers of a RAR 4 or RAR 5 archive in step with libarchive's reader, one entry at a time, for
// what libarchive checks too late or not at all: the CRC-32 or BLAKE2sp hash each file header stores for
// the file's content (libarchive ends a stored entry before comparing either), an encrypted RAR 5 entry,
// and an entry that libarchive cannot tell apart. Only the current header is held, so memory stays the
// same however many entries the archive has. The archive is hostile input: every field is bounds-checked
// and the walk only moves forward.
class RarHeaders
{
public:
    // A file or folder as libarchive's RAR readers return it, in the same order: RAR 5 service headers and
    // RAR 4 sub-blocks are not entries, the parts of a file split across volumes are one, and a RAR 5 part
    // whose start is in an earlier volume is skipped.
    struct Entry
    {
        QByteArray name;                    // as libarchive names it: UTF-8 where it decodes a name, the
                                            // stored bytes otherwise; RAR 4's "\" as "/"; RAR 5 ";N" for a
                                            // file version
        std::optional<quint32> crc;         // of the whole content; none where the headers here lack it
        std::optional<QByteArray> blake2sp; // RAR 5: the 32 bytes of the whole content's hash, if stored
        bool repeated = false;              // RAR 4: named as the header before it, which libarchive then reads as that
                                            // one's continuation and returns without a name
        bool encrypted = false;             // RAR 5: libarchive does not say so
    };

    // Reads `archive`, which must stay open, from the signature `format` found.
    RarHeaders(QIODevice* archive, const ArchiveFormat& format);
    ~RarHeaders();
    RarHeaders(const RarHeaders&) = delete;
    RarHeaders& operator=(const RarHeaders&) = delete;

    // The entry libarchive's reader returns next into `entry`, or `atEnd` after the last one: at the
    // end-of-archive header, or where fewer bytes are left than libarchive parses a header from (7 in RAR 4,
    // 12 in RAR 5) and they do not show the start of a file header. A header that the walk cannot make sense
    // of, or that is cut short, fails this call and every later one.
    Outcome next(Entry* entry, bool* atEnd);

private:
    struct Header;
    class Window;

    Outcome read(quint64 at, Header* header);
    Outcome readRar4(quint64 at, Header* header);
    Outcome readRar5(quint64 at, Header* header);
    void readOn(Entry* entry, bool startsHere, const QByteArray& key);

    std::unique_ptr<Window> m_window;
    ArchiveFormat::Family m_family;
    quint64 m_at;                            // where the next header starts
    bool m_volume = false;                   // one volume of several: libarchive reads a split file's parts on
    std::optional<QByteArray> m_previousKey; // RAR 4: of the last file header or sub-block
    Outcome m_failure;                       // once failed, always failed
};

} // namespace platform
