/*
 * Checks the test helper rar4Archive by reading its output back with libarchive's RAR reader.
 * Names, data, entry types, encryption and link targets come back as written, and a changed header
 * byte makes the read report an error. readBack collects entries until the header loop stops, and
 * sets error when opening fails or the loop ends other than at the archive's end.
 */
#include "support/Rar4Writer.h"
#include "support/Files.h"
#include "support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <memory>

using testsupport::Rar4Entry;

namespace {

// type holds archive_entry_filetype's AE_IF bits, and data stays empty for an encrypted entry.
struct ReadEntry
{
    QString name;
    mode_t type = 0;
    bool encrypted = false;
    QString link;
    QByteArray data;
};

// The archive as libarchive itself reads it, with no policy of ours in between.
QList<ReadEntry> readBack(const QByteArray& bytes, QString* error)
{
    const std::unique_ptr<archive, decltype(&archive_read_free)> in(archive_read_new(), &archive_read_free);
    archive_read_support_format_rar(in.get());
    QList<ReadEntry> entries;
    if (archive_read_open_memory(in.get(), bytes.constData(), size_t(bytes.size())) != ARCHIVE_OK) {
        *error = archive_error_string(in.get());
        return entries;
    }
    archive_entry* header = nullptr;
    int read = ARCHIVE_OK;
    while ((read = archive_read_next_header(in.get(), &header)) == ARCHIVE_OK) {
        ReadEntry entry{archive_entry_pathname(header),
                        archive_entry_filetype(header),
                        bool(archive_entry_is_encrypted(header)),
                        archive_entry_symlink(header),
                        {}};
        char buffer[4096];
        la_ssize_t size = 0;
        // An encrypted entry's data is never read, and a negative size from a read error ends the
        // loop as the end of data does.
        while (!entry.encrypted && (size = archive_read_data(in.get(), buffer, sizeof buffer)) > 0)
            entry.data.append(buffer, size);
        entries.append(entry);
    }
    if (read != ARCHIVE_EOF)
        *error = archive_error_string(in.get());
    return entries;
}

} // namespace

TEST(Rar4Writer, ArchivesReadBackThroughLibarchive)
{
    // 100000 bytes, far beyond the 4096-byte buffer, so readBack must join many chunks.
    const QByteArray big(100000, 'x');
    const QList<Rar4Entry> written{
        {"kit01.png", "kit bytes"},
        {"sub\\deeper\\a.png", big},
        {"empty", {}, Rar4Entry::Folder},
        {"secret.png", "plain", Rar4Entry::File, true},
        {"link", "../elsewhere", Rar4Entry::Symlink},
        {"pipe", {}, Rar4Entry::Fifo},
    };
    QString error;
    const QList<ReadEntry> read = readBack(testsupport::rar4Archive(written), &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(read.size(), 6);
    EXPECT_EQ(read[0].name, "kit01.png");
    EXPECT_EQ(read[0].data, "kit bytes");
    EXPECT_EQ(read[1].name, "sub/deeper/a.png"); // RAR's "\" read as "/"
    EXPECT_EQ(read[1].data, big);
    EXPECT_EQ(read[2].type, mode_t(AE_IFDIR));
    EXPECT_TRUE(read[3].encrypted);
    EXPECT_EQ(read[4].type, mode_t(AE_IFLNK));
    EXPECT_EQ(read[4].link, "../elsewhere");
    EXPECT_EQ(read[5].type, mode_t(AE_IFIFO));
}

TEST(Rar4Writer, HeaderChecksumsAreChecked)
{
    QByteArray bytes = testsupport::rar4Archive({{"kit01.png", "kit bytes"}});
    // The first "kit01.png" is the stored name in the header, so changing its first letter makes
    // the header no longer match its checksum.
    bytes[bytes.indexOf("kit01.png")] = 'K';
    QString error;
    readBack(bytes, &error);
    EXPECT_NE(error, "");
}
