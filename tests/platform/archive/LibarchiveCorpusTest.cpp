// libarchive's own RAR test archives, which no one here wrote, each unpacked as a user's pack would be.
// libarchive-alone.tsv beside them says what libarchive alone does with each: an archive it reads
// cleanly unpacks as libarchive reads it, or is refused for a rule that every pack must keep; one it
// cannot read is refused with nothing left behind. What libarchive alone unpacks from each archive that
// unpacks is recorded in libarchive-contents.tsv beside this file, and each test decodes an archive once:
// the product is held to the record in one test, libarchive alone in another.
#include "platform/archive/ExtractArchive.h"
#include "platform/archive/RarHeaders.h"

#include "LibarchiveRead.h"

#include "support/CaseNames.h"
#include "support/Checksums.h"
#include "support/Files.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <archive_entry.h>

#include <gtest/gtest.h>

#include <map>

using testsupport::readBytes;
using testsupport::treeOf;
using testsupport::writeBytes;

namespace {

using Tree = QMap<QString, QByteArray>;

const QString corpus = QStringLiteral(LIBARCHIVE_CORPUS);
const QString contentsTable = QStringLiteral(LIBARCHIVE_CONTENTS);

// What an archive that libarchive reads cleanly comes to.
enum class Clean {
    Unpacked,
    Link,      // it holds a symbolic or hard link
    Encrypted, // an entry says its data is encrypted (libarchive reads it as it is)
    NoFile,    // a volume of several that holds only the middle of a file, or nothing but a sub-block
};

const std::map<QString, Clean> cleanArchives = {
    {"test_read_format_rar.rar", Clean::Link},
    {"test_read_format_rar5_arm.rar", Clean::Unpacked},
    {"test_read_format_rar5_blake2.rar", Clean::Unpacked},
    {"test_read_format_rar5_compressed.rar", Clean::Unpacked},
    {"test_read_format_rar5_extra_field_version.rar", Clean::Unpacked},
    {"test_read_format_rar5_fileattr.rar", Clean::Unpacked},
    {"test_read_format_rar5_hardlink.rar", Clean::Link},
    {"test_read_format_rar5_invalid_hash_valid_htime_exfld.rar", Clean::Unpacked},
    {"test_read_format_rar5_multiarchive.part02.rar", Clean::NoFile},
    {"test_read_format_rar5_multiarchive.part04.rar", Clean::NoFile},
    {"test_read_format_rar5_multiarchive.part05.rar", Clean::NoFile},
    {"test_read_format_rar5_multiarchive.part06.rar", Clean::NoFile},
    {"test_read_format_rar5_multiarchive.part07.rar", Clean::NoFile},
    {"test_read_format_rar5_multiarchive.part08.rar", Clean::NoFile},
    {"test_read_format_rar5_multiple_files.rar", Clean::Unpacked},
    {"test_read_format_rar5_multiple_files_solid.rar", Clean::Unpacked},
    {"test_read_format_rar5_only_crypt_exfld.rar", Clean::Encrypted},
    {"test_read_format_rar5_owner.rar", Clean::Unpacked},
    {"test_read_format_rar5_sfx.exe", Clean::Unpacked},
    {"test_read_format_rar5_solid.rar", Clean::Unpacked},
    {"test_read_format_rar5_stored.rar", Clean::Unpacked},
    {"test_read_format_rar5_stored_manyfiles.rar", Clean::Unpacked},
    {"test_read_format_rar5_symlink.rar", Clean::Link},
    {"test_read_format_rar5_unicode.rar", Clean::Link},
    {"test_read_format_rar5_unsupported_exfld.rar", Clean::Unpacked},
    {"test_read_format_rar5_win32.rar", Clean::Unpacked},
    {"test_read_format_rar5_zip_in_rar.rar", Clean::Unpacked}, // as the RAR it is, not as the ZIP it holds
    {"test_read_format_rar_binary_data.rar", Clean::Unpacked},
    {"test_read_format_rar_compress_best.rar", Clean::Link},
    {"test_read_format_rar_compress_normal.rar", Clean::Link},
    {"test_read_format_rar_filter.rar", Clean::Unpacked},
    {"test_read_format_rar_newsub_rr_over_1m.rar", Clean::NoFile},
    {"test_read_format_rar_noeof.rar", Clean::Unpacked},
    {"test_read_format_rar_sfx.exe", Clean::Unpacked},
    {"test_read_format_rar_subblock.rar", Clean::Unpacked},
    {"test_read_format_rar_unbound_staticdata.rar", Clean::Unpacked},
    {"test_read_format_rar_unicode.rar", Clean::Link},
    {"test_read_format_rar_windows.rar", Clean::Unpacked},
};

// The refusal each rule gives, in part.
QString refusal(Clean rule)
{
    switch (rule) {
    case Clean::Link:
        return " link; only files and folders are unpacked.";
    case Clean::Encrypted:
        return " is encrypted.";
    case Clean::NoFile:
        return "The archive holds no file.";
    default:
        return {};
    }
}

struct CorpusFile
{
    QString name;
    bool clean = false;
};

void PrintTo(const CorpusFile& file, std::ostream* out)
{
    *out << file.name.toStdString() << (file.clean ? " (clean)" : " (error)");
}

// The archives as the table lists them; one nameless row when the table cannot be read, which fails.
std::vector<CorpusFile> listedArchives()
{
    QFile table(corpus + "/libarchive-alone.tsv");
    if (!table.open(QIODevice::ReadOnly))
        return {CorpusFile{}};
    std::vector<CorpusFile> files;
    table.readLine(); // the column names
    while (!table.atEnd()) {
        const QList<QByteArray> columns = table.readLine().trimmed().split('\t');
        if (columns.size() >= 2)
            files.push_back({QString::fromUtf8(columns[0]), columns[1] == "CLEAN"});
    }
    return files;
}

std::vector<CorpusFile> cleanArchivesListed()
{
    std::vector<CorpusFile> files = listedArchives();
    std::erase_if(files, [](const CorpusFile& file) { return !file.name.isEmpty() && !file.clean; });
    return files;
}

std::vector<CorpusFile> unpackedArchives()
{
    std::vector<CorpusFile> files;
    for (const auto& [name, rule] : cleanArchives) {
        if (rule == Clean::Unpacked)
            files.push_back({name, true});
    }
    return files;
}

// The rows of libarchive-contents.tsv for `tree`, unpacked from `archive`: archive, path, then "folder"
// and "-" for a folder, or the file's size and CRC-32.
QStringList contentRows(const QString& archive, const Tree& tree)
{
    QStringList rows;
    for (auto entry = tree.cbegin(); entry != tree.cend(); ++entry) {
        const bool folder = entry.value() == "<folder>";
        const QString size = folder ? QStringLiteral("folder") : QString::number(entry.value().size());
        const QString crc = folder
            ? QStringLiteral("-")
            : QStringLiteral("%1").arg(testsupport::crc32Of(entry.value()), 8, 16, QLatin1Char('0'));
        rows.append(QStringList{archive, entry.key(), size, crc}.join(QLatin1Char('\t')));
    }
    return rows;
}

// The rows libarchive-contents.tsv records, all of them or those of one archive.
QStringList recordedRows(const QString& archive = {})
{
    QFile table(contentsTable);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList rows;
    while (!table.atEnd()) {
        const QString row = QString::fromUtf8(table.readLine()).chopped(1);
        if (!row.startsWith(QLatin1Char('#')) && (archive.isEmpty() || row.startsWith(archive + QLatin1Char('\t'))))
            rows.append(row);
    }
    return rows;
}

std::string testName(const ::testing::TestParamInfo<CorpusFile>& info)
{
    return info.param.name.isEmpty() ? "table_missing" : testsupport::caseName(info.param.name);
}

// Every file and folder of `archive` as libarchive alone reads it with its RAR readers, as treeOf shows
// them, or why it could not.
Tree readByLibarchive(const QString& archivePath, QString* error)
{
    Tree tree;
    for (const testsupport::ReadEntry& entry : testsupport::readByLibarchive(readBytes(archivePath), error)) {
        QStringList parts = QString::fromUtf8(entry.name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const bool folder = entry.type == AE_IFDIR;
        tree.insert(parts.join(QLatin1Char('/')), folder ? QByteArray("<folder>") : entry.data);
        for (parts.removeLast(); !parts.isEmpty(); parts.removeLast())
            tree.insert(parts.join(QLatin1Char('/')), "<folder>");
    }
    return tree;
}

class LibarchiveCorpus : public ::testing::TestWithParam<CorpusFile>
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(GetParam().name.isEmpty()) << "cannot read the table of " << corpus.toStdString();
        ASSERT_TRUE(dir.isValid());
        writeBytes(destination + "/kit01.png", "old kit");
    }

    QString archivePath() const { return corpus + QLatin1Char('/') + GetParam().name; }

    QTemporaryDir dir;
    const QString destination = dir.filePath("game/data/gfx/uniforms/india");
};

TEST_P(LibarchiveCorpus, UnpacksWhatLibarchiveReadsCleanlyAndRefusesTheRestWithNothingLeftBehind)
{
    const CorpusFile& file = GetParam();
    const auto rule = cleanArchives.find(file.name);
    if (file.clean) {
        ASSERT_NE(rule, cleanArchives.end()) << "the test does not say what comes of it";
    } else {
        ASSERT_EQ(rule, cleanArchives.end()) << "the table says libarchive cannot read it";
    }
    const Tree before = treeOf(dir.path());

    const platform::Outcome outcome = platform::ExtractArchive(archivePath(), destination);

    if (file.clean && rule->second == Clean::Unpacked) {
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        Tree unpacked = treeOf(destination);
        EXPECT_EQ(unpacked.take("kit01.png"), "old kit");
        EXPECT_EQ(contentRows(file.name, unpacked), recordedRows(file.name));
        return;
    }
    EXPECT_FALSE(outcome.ok());
    if (file.clean) {
        EXPECT_TRUE(outcome.error.contains(refusal(rule->second))) << outcome.error.toStdString();
    }
    // Nothing unpacked, and no staging folder left beside the destination.
    EXPECT_EQ(treeOf(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Libarchive, LibarchiveCorpus, ::testing::ValuesIn(listedArchives()), testName);

class LibarchiveCorpusClean : public LibarchiveCorpus
{
};

// The header walk goes in step with libarchive, and names every entry as libarchive names it.
TEST_P(LibarchiveCorpusClean, WalkNamesEveryEntryAsLibarchiveDoes)
{
    QString error;
    const QList<testsupport::ReadEntry> read = testsupport::readByLibarchive(readBytes(archivePath()), &error, false);
    ASSERT_EQ(error, "");
    QFile file(archivePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    platform::RarHeaders walk(&file, platform::ArchiveFormat::of(&file));

    for (const testsupport::ReadEntry& entry : read) {
        platform::RarHeaders::Entry own;
        bool atEnd = false;
        const platform::Outcome walked = walk.next(&own, &atEnd);
        ASSERT_TRUE(walked.ok()) << walked.error.toStdString();
        ASSERT_FALSE(atEnd);
        EXPECT_EQ(own.name, entry.name);
    }
    platform::RarHeaders::Entry own;
    bool atEnd = false;
    EXPECT_TRUE(walk.next(&own, &atEnd).ok());
    EXPECT_TRUE(atEnd);
}

INSTANTIATE_TEST_SUITE_P(Libarchive, LibarchiveCorpusClean, ::testing::ValuesIn(cleanArchivesListed()), testName);

class LibarchiveCorpusContents : public LibarchiveCorpus
{
};

// The record is what libarchive alone unpacks; where it is not, the rows libarchive gives are printed.
TEST_P(LibarchiveCorpusContents, AreWhatLibarchiveAloneUnpacks)
{
    QString error;
    const Tree read = readByLibarchive(archivePath(), &error);
    ASSERT_EQ(error, "");
    const QStringList rows = contentRows(GetParam().name, read);
    EXPECT_EQ(rows, recordedRows(GetParam().name)) << "libarchive alone gives:\n" << rows.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Libarchive, LibarchiveCorpusContents, ::testing::ValuesIn(unpackedArchives()), testName);

TEST(LibarchiveCorpusTable, ListsEveryFileBesideIt)
{
    QStringList files = QDir(corpus).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << corpus.toStdString() << " is missing or empty";
    files.removeAll("README.md");
    files.removeAll("libarchive-alone.tsv");
    QStringList listed;
    for (const CorpusFile& file : listedArchives())
        listed.append(file.name);
    listed.sort();
    EXPECT_EQ(listed, files);
}

TEST(LibarchiveCorpusTable, ContentsRecordEveryArchiveThatUnpacksAndNoOther)
{
    const QStringList rows = recordedRows();
    ASSERT_FALSE(rows.isEmpty()) << contentsTable.toStdString() << " is missing or empty";
    QSet<QString> recorded;
    for (const QString& row : rows)
        recorded.insert(row.section(QLatin1Char('\t'), 0, 0));
    QSet<QString> unpacked;
    for (const CorpusFile& file : unpackedArchives())
        unpacked.insert(file.name);
    EXPECT_EQ(recorded, unpacked);
}

} // namespace
