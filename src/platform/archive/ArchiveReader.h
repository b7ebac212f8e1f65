#pragma once

#include "platform/archive/RarHeaders.h"
#include "platform/core/Outcome.h"

#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

struct archive;

namespace platform {

// Reads a RAR (4 or 5) or ZIP archive, told apart by content, one entry at a time, and refuses what must
// never be unpacked: a name that is empty, absolute, holds a drive letter or a ".." component ("\" and
// "/" both separate), an entry that is neither a file nor a folder (links, devices, FIFOs), an encrypted
// entry, and damage anywhere (a header, a checksum, an entry shorter than it says). A RAR entry's content
// is checked against the CRC-32 its file header stores, read by RarHeaders, as libarchive skips that check
// for stored entries.
class ArchiveReader
{
public:
    struct Entry
    {
        QString name;           // as the archive spells it, for messages
        QStringList components; // the path below the destination; never empty, no "." or ".."
        bool folder = false;
    };

    explicit ArchiveReader(const QString& path);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    Outcome open();
    // The next file or folder into `entry`, or `atEnd` after the last one.
    Outcome next(Entry* entry, bool* atEnd);
    // The current file's content, handed to `write` block by block as it is read.
    using Write = std::function<Outcome(const char* data, qint64 size)>;
    Outcome copyData(const Write& write);

private:
    Outcome cannotRead(const QString& where) const;
    Outcome findRarHeader(const RarHeaders::Entry** own);

    QString m_path;
    archive* m_archive = nullptr;
    QString m_current; // the name of the entry last read, for messages
    qint64 m_declaredSize = -1;
    qsizetype m_headersRead = 0;                          // libarchive's headers so far, the current one included
    std::optional<QList<RarHeaders::Entry>> m_rarHeaders; // RAR only, read at the first entry
    Outcome m_rarWalk;                                    // why reading them stopped early, if it did
    std::optional<quint32> m_expectedCrc;                 // of the current entry's content
};

// What an entry that is neither file nor folder is, for messages: "a symbolic link", "a FIFO", ...
QString describeFileType(std::filesystem::file_type type);

} // namespace platform
