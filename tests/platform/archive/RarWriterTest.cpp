#include "LibarchiveRead.h"
#include "support/CaseNames.h"
#include "support/Printers.h"
#include "support/Rar4Writer.h"
#include "support/Rar5Writer.h"

#include <archive_entry.h>

#include <gtest/gtest.h>

#include <functional>

using testsupport::RarEntry;
using testsupport::ReadEntry;

namespace {

struct WriterCase
{
    const char* title;
    std::function<QByteArray(const QList<RarEntry>&)> writer;
    QList<RarEntry> written;
    QList<ReadEntry> read; // as libarchive alone reads them back
    QString error = {};    // where libarchive stops
};

void PrintTo(const WriterCase& c, std::ostream* out)
{
    *out << c.title;
}

QByteArray rar4(const QList<RarEntry>& entries)
{
    return testsupport::rar4Archive(entries);
}

QByteArray rar5(const QList<RarEntry>& entries)
{
    return testsupport::rar5Archive(entries);
}

const QByteArray big(100000, 'x');
constexpr mode_t file = AE_IFREG;

// What both writers store alike: files, a folder, Unicode names, a link and a FIFO. RAR 4 stores "\"
// between folders and libarchive reads it as "/"; RAR 5 stores "/".
QList<RarEntry> both(const QByteArray& nested)
{
    return {
        {"kit01.png", "kit bytes"},      {"Überzieher ☂ 雨.png", "a name beyond ASCII"}, {nested, big},
        {"empty", {}, RarEntry::Folder}, {"link", "../elsewhere", RarEntry::Symlink},    {"pipe", {}, RarEntry::Fifo}};
}

const QList<ReadEntry> bothRead{
    {"kit01.png", file, "kit bytes"},       {"Überzieher ☂ 雨.png", file, "a name beyond ASCII"},
    {"sub/deeper/a.png", file, big},        {"empty", AE_IFDIR},
    {"link", AE_IFLNK, {}, "../elsewhere"}, {"pipe", AE_IFIFO}};

const WriterCase writerCases[] = {
    {"RAR 4", rar4,
     both("sub\\deeper\\a.png")
         + QList<RarEntry>{{"secret.png", "plain", RarEntry::File, true},
                           // Runs of characters coded against the name in the DOS code page, shifted by
                           // one correction: Cyrillic as code page 866 has it.
                           {"Команда сборной.png", "a name in Cyrillic"},
                           {.name = "kit\x81.png", .data = "a name in a DOS code page", .rawName = true}},
     bothRead
         + QList<ReadEntry>{{"secret.png", file, {}, {}, true},
                            {"Команда сборной.png", file, "a name in Cyrillic"},
                            {"kit\x81.png", file, "a name in a DOS code page"}}}, // the byte as stored
    {"RAR 5", rar5,
     both("sub/deeper/a.png")
         + QList<RarEntry>{{"dev", {}, RarEntry::Device},
                           {.name = "nocrc.png", .data = "no checksum stored", .withCrc = false},
                           {.name = "hashed.png", .data = "a BLAKE2sp hash", .withCrc = false, .withBlake2sp = true},
                           {.name = "kit01.png", .data = "an older version", .version = 3}},
     bothRead
         + QList<ReadEntry>{{"dev", AE_IFCHR},
                            {"nocrc.png", file, "no checksum stored"},
                            {"hashed.png", file, "a BLAKE2sp hash"},
                            {"kit01.png;3", file, "an older version"}}}, // libarchive names an older version so
    // The rest of a split file is in a volume not read.
    {"RAR 5 first volume",
     [](const QList<RarEntry>& entries) { return testsupport::rar5Archive(entries, testsupport::Rar5Volume); },
     {{.name = "kit01.png", .data = "first half", .continues = true}},
     {{"kit01.png", file, "first half"}}},
};

class RarWriters : public ::testing::TestWithParam<WriterCase>
{
};

} // namespace

TEST_P(RarWriters, ArchivesReadBackThroughLibarchive)
{
    QString error;
    const QList<ReadEntry> read = testsupport::readByLibarchive(GetParam().writer(GetParam().written), &error);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(read, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Writers, RarWriters, ::testing::ValuesIn(writerCases),
                         [](const auto& info) { return testsupport::caseName(info.param.title); });

TEST(RarWriters, HeaderChecksumsAreChecked)
{
    for (const auto writer : {rar4, rar5}) {
        QByteArray bytes = writer({{"kit01.png", "kit bytes"}});
        bytes[bytes.indexOf("kit01.png")] = 'K';
        QString error;
        testsupport::readByLibarchive(bytes, &error);
        EXPECT_EQ(error, "Header CRC error");
    }
}
