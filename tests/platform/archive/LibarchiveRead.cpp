/*
 * Reads a RAR 4 or RAR 5 archive held in memory through libarchive with only its two RAR readers
 * enabled, and turns each header into a ReadEntry, so tests can set the product beside libarchive
 * alone. readByLibarchive drives the read loop, takes each path through entryName and holds a
 * Utf8Names object for the whole call. PrintTo lets gtest show an entry when a comparison fails.
 */
#include "LibarchiveRead.h"

#include "platform/archive/Utf8Names.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <memory>

namespace testsupport {

// The type prints in octal, and std::dec turns the stream back so the byte count after it is not
// printed in octal too.
void PrintTo(const ReadEntry& entry, std::ostream* out)
{
    *out << '"' << entry.name.toStdString() << "\" type " << std::oct << entry.type << std::dec << ", "
         << entry.data.size() << " bytes" << (entry.link.isEmpty() ? "" : " -> " + entry.link.toStdString())
         << (entry.encrypted ? ", encrypted" : "");
}

namespace {

QByteArray entryName(archive_entry* entry)
{
    // libarchive takes a failed conversion for a lack of memory when errno says so.
    errno = 0;
    // A null here means libarchive gives no UTF-8 form of the name, so the stored bytes are taken
    // as they are.
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return utf8;
    const char* raw = archive_entry_pathname(entry);
    // An entry with no pathname at all gets an empty name rather than a null conversion.
    return raw ? QByteArray(raw) : QByteArray();
}

} // namespace

QList<ReadEntry> readByLibarchive(const QByteArray& bytes, QString* error, bool withData)
{
    // Cleared first, so an empty error on return means the read reached the end of the archive.
    error->clear();
    const platform::Utf8Names utf8;
    // The unique_ptr frees the reader on every return path, the early ones included.
    const std::unique_ptr<archive, decltype(&archive_read_free)> in(archive_read_new(), &archive_read_free);
    // Only the RAR readers are enabled, so an archive of any other format fails to open instead of
    // being read by another reader.
    archive_read_support_format_rar(in.get());
    archive_read_support_format_rar5(in.get());
    QList<ReadEntry> entries;
    if (archive_read_open_memory(in.get(), bytes.constData(), size_t(bytes.size())) != ARCHIVE_OK) {
        *error = QString::fromUtf8(archive_error_string(in.get()));
        // A failed open gives an empty list, with libarchive's message in `error`.
        return entries;
    }
    archive_entry* header = nullptr;
    int read = ARCHIVE_OK;
    // As the product reads them: a warning is a name that the locale cannot hold, and the header is good.
    while ((read = archive_read_next_header(in.get(), &header)) == ARCHIVE_OK || read == ARCHIVE_WARN) {
        // Cleared again before the link target is converted, for the same reason as in entryName.
        errno = 0;
        const char* link = archive_entry_symlink_utf8(header);
        ReadEntry entry{entryName(header),
                        archive_entry_filetype(header),
                        {},
                        link ? QByteArray(link) : QByteArray(),
                        bool(archive_entry_is_encrypted(header))};
        char buffer[64 * 1024];
        la_ssize_t size = 0;
        // Only regular, unencrypted files are read, so folders, links and encrypted entries keep
        // empty data.
        const bool file = entry.type == AE_IFREG && !entry.encrypted;
        // The loop stops at 0, the end of the entry's data, or below 0 on failure; when the loop
        // is skipped, size stays 0 and the check below does not fire.
        while (withData && file && (size = archive_read_data(in.get(), buffer, sizeof buffer)) > 0)
            entry.data.append(buffer, size);
        // The entry is kept before the failure check, so the entry that failed is returned with
        // the data read up to the failure.
        entries.append(entry);
        if (size < 0) {
            *error = QString::fromUtf8(archive_error_string(in.get()));
            return entries;
        }
    }
    // The header loop also stops on a fatal result; anything but the end of the archive is
    // reported.
    if (read != ARCHIVE_EOF)
        *error = QString::fromUtf8(archive_error_string(in.get()));
    return entries;
}

} // namespace testsupport
