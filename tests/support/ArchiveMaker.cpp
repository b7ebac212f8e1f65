/*
 * Builds test archives with libarchive's writer, either as pax tar or as ZIP that is deflated,
 * stored or encrypted. An entry with a rawName is first written under an ASCII name of the same
 * length made by standIn. Once the archive is closed, putRawNames swaps those bytes for the raw
 * ones in the file, so the entry ends up with a non-UTF-8 name.
 */
#include "support/ArchiveMaker.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace testsupport {

namespace {

// Hardlink and File both fall through to a regular file; the hard link itself comes from
// archive_entry_set_hardlink_utf8.
mode_t fileType(ArchiveEntry::Kind kind)
{
    switch (kind) {
    case ArchiveEntry::Folder:
        return AE_IFDIR;
    case ArchiveEntry::Symlink:
        return AE_IFLNK;
    case ArchiveEntry::Fifo:
        return AE_IFIFO;
    default:
        return AE_IFREG;
    }
}

// A stand-in for a raw name, as long and in ASCII, so that libarchive stores it without the UTF-8 flag:
// the bytes beyond printable ASCII become the letter of the entry's place.
QByteArray standIn(const QByteArray& rawName, qsizetype index)
{
    QByteArray name = rawName;
    // Keeping the length the same keeps every size and offset in the headers valid after the swap.
    // For example, a byte 0xE9 followed by ".txt" at index 2 becomes "C.txt".
    for (char& c : name) {
        if (quint8(c) < 0x20 || quint8(c) > 0x7E)
            c = char('A' + index % 26);
    }
    return name;
}

// Puts each raw name in place of its stand-in, in the local header and in the central directory.
bool putRawNames(const QString& path, const QList<ArchiveEntry>& entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray& raw = entries[i].rawName;
        if (raw.isEmpty())
            continue;
        const QByteArray name = standIn(raw, i);
        // A ZIP holds each name twice, once in the local header and once in the central directory.
        // Any other count means the bytes also occur elsewhere or two entries share them, and
        // replacing them would change more than the names.
        if (bytes.count(name) != 2)
            return false; // the stand-in is not only in the two headers
        bytes.replace(name, raw);
    }
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

bool writeArchive(const QString& path, const QList<ArchiveEntry>& entries, ArchiveFormat format)
{
    // The writer is freed on every return, whether the write failed or not.
    const std::unique_ptr<archive, decltype(&archive_write_free)> out(archive_write_new(), &archive_write_free);
    archive* a = out.get();
    if (format == ArchiveFormat::Tar)
        archive_write_set_format_pax_restricted(a);
    else
        archive_write_set_format_zip(a);
    if (format == ArchiveFormat::StoredZip)
        archive_write_set_options(a, "zip:compression=store");
    // Tar and Zip skip both option blocks, and a failure to set up encryption fails the whole
    // write.
    if (format == ArchiveFormat::ZipCrypto
        && (archive_write_set_options(a, "zip:encryption=zipcrypt") != ARCHIVE_OK
            || archive_write_set_passphrase(a, "secret") != ARCHIVE_OK))
        return false;
    if (archive_write_open_filename(a, QFile::encodeName(path).constData()) != ARCHIVE_OK)
        return false;

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ArchiveEntry& item = entries[i];
        const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                                  &archive_entry_free);
        archive_entry* e = entry.get();
        // Passing i keeps standIn's output here equal to the name putRawNames searches for.
        const QByteArray name = item.rawName.isEmpty() ? item.name.toUtf8() : standIn(item.rawName, i);
        archive_entry_set_pathname_utf8(e, name.constData());
        archive_entry_set_filetype(e, fileType(item.kind));
        archive_entry_set_perm(e, item.kind == ArchiveEntry::Folder ? 0755 : 0644);
        // Every entry gets the same fixed time, so no entry depends on when the test runs.
        archive_entry_set_mtime(e, 1700000000, 0);
        if (item.kind == ArchiveEntry::Symlink)
            archive_entry_set_symlink_utf8(e, item.link.toUtf8().constData());
        if (item.kind == ArchiveEntry::Hardlink)
            archive_entry_set_hardlink_utf8(e, item.link.toUtf8().constData());
        const bool hasData = item.kind == ArchiveEntry::File;
        // Only File carries data; every other kind is written with size 0.
        archive_entry_set_size(e, hasData ? item.data.size() : 0);
        if (archive_write_header(a, e) != ARCHIVE_OK)
            return false;
        if (hasData && archive_write_data(a, item.data.constData(), size_t(item.data.size())) != item.data.size())
            return false;
    }
    // putRawNames runs only after close, when the central directory is in the file.
    return archive_write_close(a) == ARCHIVE_OK && putRawNames(path, entries);
}

} // namespace testsupport
