#include "support/Files.h"
#include "support/Printers.h"
#include "support/Rar4Writer.h"
#include "support/Rar5Writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <memory>

using testsupport::RarEntry;

namespace {

struct ReadEntry
{
    QByteArray name; // as libarchive gives it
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
    archive_read_support_format_rar5(in.get());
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
    const QByteArray big(100000, 'x');
    QList<RarEntry> written{
        {"kit01.png", "kit bytes"},
        {"Überzieher ☂ 雨.png", "a name beyond ASCII"},
        {"sub\\deeper\\a.png", big},
        {"empty", {}, RarEntry::Folder},
        {"secret.png", "plain", RarEntry::File, true},
        {"link", "../elsewhere", RarEntry::Symlink},
        {"pipe", {}, RarEntry::Fifo},
        {"kit\x81.png", "a name in a DOS code page"},
    };
    written.last().rawName = true;
    QString error;
    const QList<ReadEntry> read = readBack(testsupport::rar4Archive(written), &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(read.size(), 8);
    EXPECT_EQ(read[0].name, "kit01.png");
    EXPECT_EQ(read[0].data, "kit bytes");
    EXPECT_EQ(read[1].name, "Überzieher ☂ 雨.png");
    EXPECT_EQ(read[1].data, "a name beyond ASCII");
    EXPECT_EQ(read[2].name, "sub/deeper/a.png"); // RAR's "\" read as "/"
    EXPECT_EQ(read[2].data, big);
    EXPECT_EQ(read[3].type, mode_t(AE_IFDIR));
    EXPECT_TRUE(read[4].encrypted);
    EXPECT_EQ(read[5].type, mode_t(AE_IFLNK));
    EXPECT_EQ(read[5].link, "../elsewhere");
    EXPECT_EQ(read[6].type, mode_t(AE_IFIFO));
    EXPECT_EQ(read[7].name, "kit\x81.png"); // the byte as stored, in no encoding
    EXPECT_EQ(read[7].data, "a name in a DOS code page");
}

TEST(Rar5Writer, ArchivesReadBackThroughLibarchive)
{
    const QByteArray big(100000, 'x');
    RarEntry withoutCrc{"nocrc.png", "no checksum stored"};
    withoutCrc.withCrc = false;
    RarEntry hashed{"hashed.png", "a BLAKE2sp hash in place of the CRC-32"};
    hashed.withCrc = false;
    hashed.withBlake2sp = true;
    RarEntry older{"kit01.png", "an older version"};
    older.version = 3;
    const QList<RarEntry> written{
        {"kit01.png", "kit bytes"},
        {"Überzieher ☂ 雨.png", "a name beyond ASCII"},
        {"sub/deeper/a.png", big},
        {"empty", {}, RarEntry::Folder},
        withoutCrc,
        {"link", "../elsewhere", RarEntry::Symlink},
        {"pipe", {}, RarEntry::Fifo},
        {"dev", {}, RarEntry::Device},
        hashed,
        older,
    };
    QString error;
    const QList<ReadEntry> read = readBack(testsupport::rar5Archive(written), &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(read.size(), 10);
    EXPECT_EQ(read[0].name, "kit01.png");
    EXPECT_EQ(read[0].data, "kit bytes");
    EXPECT_EQ(read[1].name, "Überzieher ☂ 雨.png");
    EXPECT_EQ(read[2].name, "sub/deeper/a.png");
    EXPECT_EQ(read[2].data, big);
    EXPECT_EQ(read[3].name, "empty");
    EXPECT_EQ(read[3].type, mode_t(AE_IFDIR));
    EXPECT_EQ(read[4].data, "no checksum stored");
    EXPECT_EQ(read[5].type, mode_t(AE_IFLNK));
    EXPECT_EQ(read[5].link, "../elsewhere");
    EXPECT_EQ(read[6].type, mode_t(AE_IFIFO));
    EXPECT_EQ(read[7].type, mode_t(AE_IFCHR));
    EXPECT_EQ(read[8].name, "hashed.png");
    EXPECT_EQ(read[8].data, "a BLAKE2sp hash in place of the CRC-32");
    EXPECT_EQ(read[9].name, "kit01.png;3"); // libarchive names an older version so
    EXPECT_EQ(read[9].data, "an older version");
}

TEST(Rar5Writer, AVolumeSplitsAFileThatTheNextVolumeGoesOnWith)
{
    RarEntry first{"kit01.png", "first half"};
    first.continues = true;
    QString error;
    const QList<ReadEntry> read = readBack(testsupport::rar5Archive({first}, testsupport::Rar5Volume), &error);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].data, "first half"); // and no more: the rest is in a volume not read
}

TEST(RarWriters, HeaderChecksumsAreChecked)
{
    for (QByteArray bytes : {testsupport::rar4Archive({{"kit01.png", "kit bytes"}}),
                             testsupport::rar5Archive({{"kit01.png", "kit bytes"}})}) {
        bytes[bytes.indexOf("kit01.png")] = 'K';
        QString error;
        readBack(bytes, &error);
        EXPECT_EQ(error, "Header CRC error");
    }
}
