#pragma once

#include "platform/archive/RarHeaders.h"
#include "platform/core/Outcome.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

struct archive;
struct archive_entry;

namespace platform {

// Reads a RAR (4 or 5) or ZIP archive, told apart by its signature whatever its name and read by that
// format's libarchive reader alone, one entry at a time, and refuses what must never be unpacked: a name
// that is empty, absolute, holds a drive letter or a ".." component ("\" and "/" both separate) or that a
// Windows folder cannot hold (WindowsNames.h), an entry that is neither a file nor a folder (links,
// devices, FIFOs), an encrypted entry, and damage anywhere (a header, a checksum, an entry shorter than
// it says, a RAR cut short). Names are given as Windows makes them, without trailing dots and spaces, and
// a name in no Unicode form is read in the DOS code page. A RAR entry's content is checked against the
// CRC-32 or BLAKE2sp hash its file header stores, read by RarHeaders in step with libarchive, as
// libarchive skips both checks for stored entries.
class ArchiveReader
{
public:
    struct Entry
    {
        QString name;           // as the archive spells it, for messages
        QStringList components; // the path below the destination as Windows holds it; never empty, no "."
                                // or "..", no trailing dots or spaces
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
    struct Blake2sp;

    // " after "<the entry last read>"", or nothing before the first, for messages.
    QString afterCurrent() const;
    Outcome cannotRead(const QString& where) const;
    Outcome damaged(const QString& where, const Outcome& why = Outcome::success()) const;
    Outcome walkOn(archive_entry* header, RarHeaders::Entry* own);
    Outcome walkEnds();

    QString m_path;
    QFile m_file; // the walk's own handle on the archive
    archive* m_archive = nullptr;
    std::optional<RarHeaders> m_walk; // RAR only
    QString m_current;                // the name of the entry last read, for messages
    qint64 m_declaredSize = -1;
    std::optional<quint32> m_expectedCrc;         // of the current entry's content
    std::optional<QByteArray> m_expectedBlake2sp; // of the current entry's content
    std::unique_ptr<Blake2sp> m_blake2sp;         // its hash so far
};

// What an entry that is neither file nor folder is, for messages: "a symbolic link", "a FIFO", ...
QString describeFileType(std::filesystem::file_type type);

} // namespace platform
