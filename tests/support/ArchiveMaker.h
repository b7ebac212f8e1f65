#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace testsupport {

// One entry for libarchive's writer.
struct ArchiveEntry
{
    enum Kind { File, Folder, Symlink, Hardlink, Fifo };

    QString name;
    QByteArray data;
    Kind kind = File;
    QString link = {}; // the target of a Symlink or Hardlink
    // ZIP: the name stored as these bytes without the UTF-8 flag, as packers that predate Unicode names
    // store one in a DOS code page; `name` is then unused.
    QByteArray rawName = {};
};

enum class ArchiveFormat {
    Zip,       // deflated
    StoredZip, // uncompressed, so that a test can find and change an entry's bytes
    Tar,       // carries what ZIP cannot: hard links and FIFOs
    ZipCrypto, // every entry encrypted with the traditional ZIP cipher (password "secret")
};

// Writes `entries` as an archive at `path`; false when libarchive refuses (ZIP has no FIFOs).
bool writeArchive(const QString& path, const QList<ArchiveEntry>& entries, ArchiveFormat format = ArchiveFormat::Zip);

} // namespace testsupport
