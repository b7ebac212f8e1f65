#include "platform/archive/ExtractArchive.h"

#include "LibarchiveRead.h"

#include "support/ArchiveMaker.h"
#include "support/CaseNames.h"
#include "support/Checksums.h"
#include "support/Files.h"
#include "support/Permissions.h"
#include "support/Printers.h"
#include "support/Rar4Writer.h"
#include "support/Rar5Writer.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>

using testsupport::ArchiveEntry;
using testsupport::ArchiveFormat;
using testsupport::rar4Archive;
using testsupport::rar5Archive;
using testsupport::RarEntry;
using testsupport::readBytes;
using testsupport::treeOf;
using testsupport::writeBytes;

namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A kit folder holding an earlier install, the kit folder of another side beside it, and the pack in
// the folder above both.
class Unpacking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeBytes(destination + "/kit01.png", "old kit");
        writeBytes(destination + "/sub/keep.txt", "kept");
        writeBytes(sibling + "/kit01.png", "england kit");
    }

    void writeRar(const QList<RarEntry>& entries, quint16 flags = 0)
    {
        writeBytes(pack, testsupport::rar4Archive(entries, flags));
    }
    // Unpacks `archive` and expects it refused for `reason` with nothing changed on disk.
    void expectRefusedChangingNothing(const QByteArray& archive, const QString& reason);

    void writeZip(const QList<ArchiveEntry>& entries, ArchiveFormat format = ArchiveFormat::Zip)
    {
        ASSERT_TRUE(testsupport::writeArchive(pack, entries, format));
    }

    QTemporaryDir dir;
    const QString root = dir.path();
    const QString uniforms = root + "/game/data/gfx/uniforms";
    const QString destination = uniforms + "/india";
    const QString sibling = uniforms + "/england";
    const QString pack = root + "/pack.rar";
};

struct HostileCase
{
    const char* title;
    std::function<QByteArray(const QString& root)> archive;
    QString reason; // a part of the reason returned: the entry's name where there is one
};

QByteArray zipBytes(const QList<ArchiveEntry>& entries, ArchiveFormat format = ArchiveFormat::Zip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("made.zip");
    EXPECT_TRUE(testsupport::writeArchive(path, entries, format));
    return readBytes(path);
}

// Breaks the first copy of `marker` in `bytes`.
QByteArray damaged(QByteArray bytes, const QByteArray& marker)
{
    const qsizetype at = bytes.indexOf(marker);
    EXPECT_GE(at, 0);
    bytes[at] = char(bytes[at] ^ 0x55);
    return bytes;
}

const QByteArray newKit = "new kit, which must not land";

// An entry whose header stores a BLAKE2sp hash of its data in place of the CRC-32, as the RAR tool's -htb
// writes it.
RarEntry hashed(const QByteArray& name, const QByteArray& data)
{
    return {.name = name, .data = data, .withCrc = false, .withBlake2sp = true};
}

// The same behind a time record that declares more bytes than its fields fill: libarchive reads the
// records field by field, takes the rest of the time record for a record of no type, and never sees the hash.
RarEntry hashedBehindPaddedTime(const QByteArray& name, const QByteArray& data)
{
    RarEntry entry = hashed(name, data);
    entry.timePadding = 3;
    return entry;
}

const QByteArray rar5End = testsupport::rar5Header(5, 0, testsupport::rar5Number(0));

// The first of two RAR 5 volumes, the second one after it in the same file; libarchive reads on into the
// second, numbered as the next volume, once it finds its signature within 512 bytes.
QByteArray twoVolumesInOneFile()
{
    using testsupport::rar5Header;
    using testsupport::rar5Number;
    const QByteArray first = rar5Archive({{"kit01.png", newKit}}, testsupport::Rar5Volume);
    const QByteArray second = rar5Archive({{"kit02.png", QByteArray(600, 'x')}});
    const qsizetype mainEnd = 8 + rar5Header(1, 0, rar5Number(0)).size();
    return first + second.first(8) + rar5Header(1, 0, rar5Number(0x0003) + rar5Number(1)) + second.sliced(mainEnd);
}

// A RAR 5 archive whose second file header gives the size of its name as a number of ten bytes, `last` the
// tenth: libarchive reads nine and takes the name from the tenth on; the walk reads ten, and refuses a
// tenth byte above 1 as a number past 64 bits.
QByteArray rar5NameSizeOfTenBytes(char last)
{
    using testsupport::rar5Number;
    const quint32 crc = testsupport::crc32Of("two");
    QByteArray fields = rar5Number(0x0004) + rar5Number(3) + rar5Number(0x20);
    for (int i = 0; i < 4; ++i)
        fields.append(char(crc >> (8 * i)));
    fields +=
        rar5Number(0) + rar5Number(0) + QByteArray("\x89\x80\x80\x80\x80\x80\x80\x80\x80", 9) + last + "kit02.png";
    return rar5Archive({{"kit01.png", newKit}}).chopped(rar5End.size())
        + testsupport::rar5Header(2, 0, fields, {}, "two") + rar5End;
}

// A self-extracting archive: a program (its first bytes as given, then zeros) and the archive at `at`.
QByteArray behindProgram(const QByteArray& programStart, qsizetype at, const QByteArray& archive)
{
    return programStart + QByteArray(at - programStart.size(), '\0') + archive;
}

const HostileCase hostileCases[] = {
    {"ZIP entry climbing out",
     [](const QString&) {
         return zipBytes({{"kit01.png", newKit}, {"../england/kit01.png", "evil"}});
     },
     "\"../england/kit01.png\""},
    {"ZIP entry climbing out by backslashes",
     [](const QString&) {
         return zipBytes({{"kit01.png", newKit}, {"sub\\..\\..\\evil.png", "evil"}});
     },
     "sub/../../evil.png"},
    {"ZIP entry with an absolute path",
     [](const QString& root) {
         return zipBytes({{"kit01.png", newKit}, {root + "/evil.png", "evil"}});
     },
     "evil.png\" has an absolute path"},
    {"ZIP entry with a drive letter",
     [](const QString&) {
         return zipBytes({{"kit01.png", newKit}, {"C:\\evil.png", "evil"}});
     },
     "\"C:/evil.png\" names a drive"},
    {"ZIP symbolic link pointing out",
     [](const QString&) {
         return zipBytes(
             {{"kit01.png", newKit}, {"link", {}, ArchiveEntry::Symlink, "../england"}, {"link/kit01.png", "evil"}});
     },
     "\"link\" is a symbolic link"},
    // Neither RAR 4 nor ZIP can carry a hard link; a tar can, and is no pack.
    {"hard link pointing out",
     [](const QString&) {
         return zipBytes({{"kit01.png", newKit}, {"hard", {}, ArchiveEntry::Hardlink, "../england/kit01.png"}},
                         ArchiveFormat::Tar);
     },
     "not a RAR or ZIP archive"},
    {"ZIP cut short",
     [](const QString&) {
         return zipBytes({{"kit01.png", newKit}, {"big.png", randomBytes(50000)}}).chopped(30000);
     },
     "big.png"},
    {"ZIP with a bad CRC",
     [](const QString&) {
         return damaged(zipBytes({{"kit01.png", newKit}}, ArchiveFormat::StoredZip), "must not land");
     },
     "at \"kit01.png\": ZIP bad CRC"},
    {"ZIP with damaged compressed data",
     [](const QString&) {
         const QByteArray content = QByteArray("kit ").repeated(5000);
         QByteArray bytes = zipBytes({{"kit01.png", content}});
         bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0xFF);
         return bytes;
     },
     "kit01.png"},
    {"solid RAR",
     [](const QString&) {
         return testsupport::rar4Archive({{"kit01.png", newKit}, {"kit02.png", "two"}}, testsupport::Rar4Solid);
     },
     "RAR solid archive support unavailable"},
    {"encrypted ZIP entry",
     [](const QString&) {
         return zipBytes({{"kit01.png", newKit}}, ArchiveFormat::ZipCrypto);
     },
     "\"kit01.png\" is encrypted"},
    {"ZIP without entries", [](const QString&) { return zipBytes({}); }, "holds no file"},
    {"ZIP file named as the destination itself",
     [](const QString&) {
         return zipBytes({{"kit01.png", newKit}, {".", "evil"}});
     },
     "The entry \".\" has no file name."},
    {"stored RAR 5 hashed with BLAKE2sp whose data changed after packing",
     [](const QString&) {
         return damaged(rar5Archive({hashed("kit01.png", newKit), hashed("kit02.png", "second kit")}), "second kit");
     },
     "The entry \"kit02.png\" is damaged: its content does not match its checksum."},
    {"stored RAR 5 hashed with BLAKE2sp behind a padded time record, whose data changed after packing",
     [](const QString&) {
         return damaged(rar5Archive({hashedBehindPaddedTime("kit01.png", newKit)}), "must not land");
     },
     "The entry \"kit01.png\" is damaged: its content does not match its checksum."},
    // libarchive ends it at a header cut short as if it were the end, and would install the rest.
    {"RAR 4 cut inside a block's first bytes",
     [](const QString&) {
         const qsizetype second = rar4Archive({{"kit01.png", newKit}}).size() - 7;
         return rar4Archive({{"kit01.png", newKit}, {"kit02.png", "two"}}).first(second + 3);
     },
     "The archive is damaged after \"kit01.png\". A header runs past the end of the file."},
    // Its last header lies within 8 bytes of the end: libarchive's reader reads it as the end.
    {"RAR 5 without an end header whose last entry libarchive drops",
     [](const QString&) {
         return rar5Archive({{"kit01.png", newKit}, {"e", ""}}).chopped(rar5End.size());
     },
     "The archive is damaged after \"kit01.png\"."},
    {"two RAR 5 volumes in one file", [](const QString&) { return twoVolumesInOneFile(); },
     "The archive is damaged at \"kit02.png\"."},
    {"RAR 5 header that libarchive names otherwise", [](const QString&) { return rar5NameSizeOfTenBytes('\0'); },
     "The archive is damaged at \"\"."},
    {"RAR 5 header that libarchive reads and the walk cannot",
     [](const QString&) { return rar5NameSizeOfTenBytes('\2'); },
     "damaged at \"\x02kit02.pn\". A file header is shorter than its own fields."},
    // libarchive reads the second as the rest of the first, split across volumes, and loses its name.
    {"RAR 4 holding one name twice in a row",
     [](const QString&) {
         return rar4Archive({{"kit01.png", newKit}, {"kit01.png", "again"}});
     },
     "The archive holds \"kit01.png\" twice."},
    {"empty file", [](const QString&) { return QByteArray(); }, "not a RAR or ZIP archive"},
    {"text named like a pack", [](const QString&) { return QByteArray("kit01.png\r\n"); }, "not a RAR or ZIP archive"},
};

// The two RAR writers, with what the rows need that differs between the formats.
struct RarWriter
{
    const char* name;
    int version;
    QByteArray (*archive)(const QList<RarEntry>&);
    QByteArray (*firstVolume)(const QList<RarEntry>&);
    qsizetype signatureReach; // how far into a program libarchive's reader looks for the signature
};

const RarWriter rarWriters[] = {
    {"RAR 4", 4, [](const QList<RarEntry>& entries) { return rar4Archive(entries); },
     [](const QList<RarEntry>& entries) { return rar4Archive(entries, testsupport::Rar4Volume); }, 128 * 1024},
    {"RAR 5", 5, [](const QList<RarEntry>& entries) { return rar5Archive(entries); },
     [](const QList<RarEntry>& entries) { return rar5Archive(entries, testsupport::Rar5Volume); }, 512 * 1024},
};

// A hostile or damaged pack of either RAR format.
struct RarHostileCase
{
    const char* title;
    std::function<QByteArray(const RarWriter&, const QString& root)> archive;
    QString reason;
    QString rar5Reason = {}; // where RAR 5's differs

    QString reasonFor(const RarWriter& writer) const
    {
        return writer.version == 5 && !rar5Reason.isEmpty() ? rar5Reason : reason;
    }
};

// Names as the RAR tool stores them on Windows, with "\" between folders.
const RarHostileCase rarHostileCases[] = {
    {"entry climbing out",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"kit01.png", newKit}, {"..\\england\\kit01.png", "evil"}});
     },
     "\"../england/kit01.png\" points outside", "\"..\\england\\kit01.png\" points outside"},
    {"entry with an absolute path",
     [](const RarWriter& w, const QString& root) {
         return w.archive(
             {{"kit01.png", newKit},
              {QString(root + "/evil.png").replace(QLatin1Char('/'), QLatin1Char('\\')).toUtf8(), "evil"}});
     },
     "evil.png\" has an absolute path"},
    {"entry with a drive letter",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"kit01.png", newKit}, {"c:evil.png", "evil"}});
     },
     "\"c:evil.png\" names a drive"},
    {"entry without a name",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"kit01.png", newKit}, {"", "evil"}});
     },
     "has no name", "after \"kit01.png\": No filename specified"},
    {"symbolic link pointing out",
     [](const RarWriter& w, const QString&) {
         return w.archive(
             {{"kit01.png", newKit}, {"link", "../england", RarEntry::Symlink}, {"link\\kit01.png", "evil"}});
     },
     "\"link\" is a symbolic link"},
    {"FIFO",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"kit01.png", newKit}, {"pipe", {}, RarEntry::Fifo}});
     },
     "\"pipe\" is a FIFO"},
    {"device",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"kit01.png", newKit}, {"dev", {}, RarEntry::Device}});
     },
     "\"dev\" is a device"},
    {"damaged header",
     [](const RarWriter& w, const QString&) {
         return damaged(w.archive({{"kit01.png", newKit}, {"kit02.png", "two"}}), "kit02.png");
     },
     "after \"kit01.png\": Header CRC error"},
    {"cut short",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"kit01.png", newKit}, {"big.png", randomBytes(5000)}}).chopped(3000);
     },
     "at \"big.png\": Truncated RAR file data", "at \"big.png\""},
    // libarchive refuses a RAR 4 cut there; a RAR 5 it ends as if that were the end, and would install the
    // rest.
    {"cut inside a file header",
     [](const RarWriter& w, const QString&) {
         const QByteArray bytes = w.archive({{"kit01.png", newKit}, {"kit02.png", "two"}});
         return bytes.first(bytes.indexOf("kit02.png"));
     },
     "The archive cannot be read after \"kit01.png\"",
     "The archive is damaged after \"kit01.png\". A header runs past the end of the file."},
    // libarchive flags a RAR 4 entry; a RAR 5 one it does not, and the headers are read for it.
    {"encrypted entry",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"kit01.png", newKit}, {.name = "kit02.png", .data = "secret", .encrypted = true}});
     },
     "\"kit02.png\" is encrypted"},
    {"first volume of several",
     [](const RarWriter& w, const QString&) {
         return w.firstVolume({{"kit01.png", newKit}, {.name = "kit02.png", .data = "first half", .continues = true}});
     },
     "kit02.png"},
    {"only folders",
     [](const RarWriter& w, const QString&) {
         return w.archive({{"sub", {}, RarEntry::Folder}, {"sub\\deeper", {}, RarEntry::Folder}});
     },
     "holds no file"},
    // libarchive ends a stored entry before it compares the CRC; the file header's CRC is checked on it.
    {"stored entry whose data changed after packing",
     [](const RarWriter& w, const QString&) {
         return damaged(w.archive({{"kit01.png", newKit}, {"kit02.png", "second kit"}}), "second kit");
     },
     "The entry \"kit02.png\" is damaged: its content does not match its checksum."},
    // libarchive's readers look no further into a program for the archive.
    {"program with the signature past libarchive's reach",
     [](const RarWriter& w, const QString&) {
         return behindProgram("MZ", w.signatureReach + 16, w.archive({{"kit01.png", newKit}}));
     },
     "not a RAR or ZIP archive"},
};

} // namespace

void Unpacking::expectRefusedChangingNothing(const QByteArray& archive, const QString& reason)
{
    writeBytes(pack, archive);
    const auto before = treeOf(root);

    const platform::Outcome outcome = platform::ExtractArchive(pack, destination);

    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.error.contains(reason)) << outcome.error.toStdString();
    // The destination, its sibling, the parents and the pack's own folder are as they were, and no
    // staging folder is left behind.
    EXPECT_EQ(treeOf(root), before);
}

TEST_F(Unpacking, HostileAndDamagedArchivesChangeNothing)
{
    for (const HostileCase& hostile : hostileCases) {
        SCOPED_TRACE(hostile.title);
        expectRefusedChangingNothing(hostile.archive(root), hostile.reason);
    }
}

TEST_F(Unpacking, HostileAndDamagedRarsOfEitherFormatChangeNothing)
{
    for (const RarWriter& writer : rarWriters) {
        for (const RarHostileCase& hostile : rarHostileCases) {
            SCOPED_TRACE(std::string(writer.name) + ": " + hostile.title);
            expectRefusedChangingNothing(hostile.archive(writer, root), hostile.reasonFor(writer));
        }
    }
}

namespace {

// A name a Windows folder cannot hold, and the reason given for it, in full.
struct RefusedName
{
    QByteArray name;
    QString reason;
};

const RefusedName namesWindowsCannotHold[] = {
    {"CON", "The entry \"CON\" names the Windows device \"CON\"."},
    {"NUL/a.bmp", "The entry \"NUL/a.bmp\" names the Windows device \"NUL\"."},
    {"aux.png", "The entry \"aux.png\" names the Windows device \"aux\"."},
    {"Prn.", "The entry \"Prn.\" names the Windows device \"Prn\"."},
    {"LPT1.txt", "The entry \"LPT1.txt\" names the Windows device \"LPT1\"."},
    {"lpt9 .bmp", "The entry \"lpt9 .bmp\" names the Windows device \"lpt9\"."},
    {"sub/Com1.tar.gz", "The entry \"sub/Com1.tar.gz\" names the Windows device \"Com1\"."},
    {"com9", "The entry \"com9\" names the Windows device \"com9\"."},
    {"COM¹.bmp", "The entry \"COM¹.bmp\" names the Windows device \"COM¹\"."},
    {"com²", "The entry \"com²\" names the Windows device \"com²\"."},
    {"LPT³.txt", "The entry \"LPT³.txt\" names the Windows device \"LPT³\"."},
    {"COM²/a.bmp", "The entry \"COM²/a.bmp\" names the Windows device \"COM²\"."},
    {"kit.bmp:x", "The entry \"kit.bmp:x\" holds \":\", which Windows does not allow in a name."},
    {"kit<.bmp", "The entry \"kit<.bmp\" holds \"<\", which Windows does not allow in a name."},
    {"kit>.bmp", "The entry \"kit>.bmp\" holds \">\", which Windows does not allow in a name."},
    {"kit\".bmp", "The entry \"kit\".bmp\" holds \"\"\", which Windows does not allow in a name."},
    {"sub|/a.bmp", "The entry \"sub|/a.bmp\" holds \"|\", which Windows does not allow in a name."},
    {"kit?.bmp", "The entry \"kit?.bmp\" holds \"?\", which Windows does not allow in a name."},
    {"*.bmp", "The entry \"*.bmp\" holds \"*\", which Windows does not allow in a name."},
    {"kit\x01.bmp",
     "The entry \"kit\x01.bmp\" holds the control character 0x01, which Windows does not allow in a name."},
    {"kit\x1F.bmp",
     "The entry \"kit\x1F.bmp\" holds the control character 0x1F, which Windows does not allow in a name."},
    {"...", "The entry \"...\" has a file or folder name of dots and spaces only."},
    {" ", "The entry \" \" has a file or folder name of dots and spaces only."},
    {"sub/. ./a.bmp", "The entry \"sub/. ./a.bmp\" has a file or folder name of dots and spaces only."},
};

} // namespace

// The game folder is a Windows folder, on Windows or in a Wine prefix.
TEST_F(Unpacking, NamesAWindowsFolderCannotHoldAreRefusedInEveryFormat)
{
    const std::pair<const char*, std::function<QByteArray(const QByteArray& name)>> writers[] = {
        {"ZIP",
         [](const QByteArray& name) {
             return zipBytes({{"kit01.png", newKit}, {QString::fromUtf8(name), "evil"}});
         }},
        {"RAR 4",
         [](const QByteArray& name) {
             return rar4Archive({{"kit01.png", newKit}, {name, "evil"}});
         }},
        {"RAR 5",
         [](const QByteArray& name) {
             return rar5Archive({{"kit01.png", newKit}, {name, "evil"}});
         }},
    };
    for (const auto& [format, archive] : writers) {
        for (const RefusedName& refused : namesWindowsCannotHold) {
            SCOPED_TRACE(std::string(format) + ": " + refused.name.toStdString());
            expectRefusedChangingNothing(archive(refused.name), refused.reason);
        }
    }
}

// As packers that predate Unicode names store a name, in the DOS code page: 0xFD is "²".
TEST_F(Unpacking, ADeviceNameInTheDosCodePageIsRefused)
{
    const QByteArray name = "COM\xFD.bmp";
    const std::pair<const char*, QByteArray> packs[] = {
        {"ZIP", zipBytes({{"kit01.png", newKit}, {.name = {}, .data = "evil", .rawName = name}})},
        {"RAR 4", rar4Archive({{"kit01.png", newKit}, {.name = name, .data = "evil", .rawName = true}})},
    };
    for (const auto& [format, archive] : packs) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(archive.contains(name));
        expectRefusedChangingNothing(archive, "The entry \"COM².bmp\" names the Windows device \"COM²\".");
    }
}

// Bytes after the last file too few for libarchive to parse a header from (fewer than 7 in RAR 4, 12 in
// RAR 5): libarchive ends the pack there and returns every file, and so does the walk, unless the bytes
// already show the start of a file header, a file that libarchive would never return.
TEST_F(Unpacking, BytesTooFewForAHeaderAfterTheLastFileEndThePackUnlessAFileHeaderStartsThere)
{
    struct Tail
    {
        std::string title;
        QByteArray archive;
        bool installs;
    };
    const QList<RarEntry> files{{"kit01.png", newKit}, {"kit02.png", "two"}};
    for (const RarWriter& w : rarWriters) {
        const QByteArray two = w.archive(files);
        const QByteArray three = w.archive(files + QList<RarEntry>{{"kit03.png", "three"}});
        const qsizetype endSize = w.version == 4 ? 7 : 8;
        const qsizetype fewest = w.version == 4 ? 7 : 12;
        const qsizetype typeAt = w.version == 4 ? 2 : 5; // a header's type, after its CRC (and RAR 5's size)
        // Where the end-of-archive header starts, and in `three` the third file header.
        const qsizetype end = two.size() - endSize;
        ASSERT_EQ(three.first(end), two.first(end));
        ASSERT_EQ(quint8(two[end + typeAt]), w.version == 4 ? 0x7B : 0x05);
        ASSERT_EQ(quint8(three[end + typeAt]), w.version == 4 ? 0x74 : 0x02);

        QList<Tail> tails;
        for (qsizetype cut = 1; cut <= endSize; ++cut)
            tails.append({"end header cut " + std::to_string(cut) + " bytes short", two.chopped(cut), true});
        // libarchive parses a whole RAR 4 end block, and refuses it damaged: each byte of one cut a byte short;
        // RAR 5's it never parses: its size, type and flags.
        const QByteArray endLeft = w.version == 4 ? two.chopped(1) : two;
        for (const qsizetype at : w.version == 4 ? QList<qsizetype>{0, 1, 2, 3, 4, 5} : QList<qsizetype>{4, 5, 6}) {
            QByteArray bytes = endLeft;
            bytes[end + at] = char(bytes[end + at] ^ 0xFF);
            tails.append({"end header's byte " + std::to_string(at) + " damaged", bytes, true});
        }
        for (qsizetype kept = 1; kept < fewest; ++kept)
            tails.append({"third file header cut to " + std::to_string(kept) + " bytes", three.first(end + kept),
                          kept <= typeAt});

        for (const Tail& tail : tails) {
            SCOPED_TRACE(std::string(w.name) + ": " + tail.title);
            QString error;
            QList<QByteArray> names;
            for (const testsupport::ReadEntry& entry : testsupport::readByLibarchive(tail.archive, &error, false))
                names.append(entry.name);
            ASSERT_EQ(names, (QList<QByteArray>{"kit01.png", "kit02.png"}));
            ASSERT_EQ(error, "");
            if (!tail.installs) {
                expectRefusedChangingNothing(
                    tail.archive,
                    "The archive is damaged after \"kit02.png\". A header runs past the end of the file.");
                continue;
            }
            writeBytes(pack, tail.archive);
            const QString fresh = uniforms + "/srilanka";
            const platform::Outcome outcome = platform::ExtractArchive(pack, fresh);
            EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
            EXPECT_EQ(treeOf(fresh), (QMap<QString, QByteArray>{{"kit01.png", newKit}, {"kit02.png", "two"}}));
            ASSERT_TRUE(!QFileInfo::exists(fresh) || QDir(fresh).removeRecursively());
        }
    }
}

TEST_F(Unpacking, AMissingArchiveIsReported)
{
    const auto before = treeOf(root);
    const platform::Outcome outcome = platform::ExtractArchive(root + "/nothing.rar", destination);
    EXPECT_EQ(outcome.error, "The archive does not exist.");
    EXPECT_EQ(treeOf(root), before);
}

TEST_F(Unpacking, AnArchiveThatIsNoFileOrCannotBeReadIsReported)
{
    ASSERT_TRUE(QDir().mkpath(root + "/folder.rar"));
    writeRar({{"kit01.png", newKit}});
    ASSERT_TRUE(QFile::setPermissions(pack, QFileDevice::WriteOwner));
    const testsupport::PermissionsEnforced asAnyUser;
    const struct
    {
        QString archive;
        QString error;
    } cases[] = {
        {root + "/folder.rar", "The archive is not a file."},
        {pack, "The archive cannot be read: "},
    };
    const auto before = treeOf(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        EXPECT_TRUE(platform::ExtractArchive(c.archive, destination).error.startsWith(c.error));
    }
    EXPECT_EQ(treeOf(root), before);
}

TEST_F(Unpacking, ADestinationThatIsAFileIsReported)
{
    writeRar({{"kit01.png", newKit}});
    writeBytes(uniforms + "/white", "a file where a folder should be");
    const auto before = treeOf(root);
    EXPECT_TRUE(platform::ExtractArchive(pack, uniforms + "/white").error.endsWith("white\" is not a folder."));
    EXPECT_EQ(treeOf(root), before);
}

TEST_F(Unpacking, AFailedUnpackIntoAMissingFolderCreatesNone)
{
    writeRar({{"kit01.png", newKit}, {"link", "../england", RarEntry::Symlink}});
    const auto before = treeOf(root);
    EXPECT_FALSE(platform::ExtractArchive(pack, root + "/game/data/gfx/white/india").ok());
    EXPECT_EQ(treeOf(root), before);
}

TEST_F(Unpacking, EveryFormatUnpacksNestedFoldersAndBackslashNames)
{
    const QByteArray big = randomBytes(3 * 1024 * 1024); // many blocks, in every format
    const std::function<void()> writers[] = {
        [&] {
            writeRar({{"kit01.png", "new kit"},
                      {"sub\\deeper\\a.png", big},
                      {"other", {}, RarEntry::Folder},
                      {"other\\b.png", "b"},
                      {"empty", {}, RarEntry::Folder}});
        },
        [&] {
            // A RAR 5 entry without a stored CRC is unpacked unchecked.
            RarEntry withoutCrc{"other\\b.png", "b"};
            withoutCrc.withCrc = false;
            writeBytes(pack,
                       rar5Archive({{"kit01.png", "new kit"},
                                    {"sub\\deeper\\a.png", big},
                                    {"other", {}, RarEntry::Folder},
                                    withoutCrc,
                                    {"empty", {}, RarEntry::Folder}}));
        },
        [&] {
            writeZip({{"kit01.png", "new kit"},
                      {"sub\\deeper\\a.png", big},
                      {"other/", {}, ArchiveEntry::Folder},
                      {"other/b.png", "b"},
                      {"empty\\", {}}});
        },
    };
    for (const auto& write : writers) {
        write();
        const platform::Outcome outcome = platform::ExtractArchive(pack, destination);
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        const QMap<QString, QByteArray> expected{
            {"kit01.png", "new kit"},  {"sub", "<folder>"},   {"sub/keep.txt", "kept"}, {"sub/deeper", "<folder>"},
            {"sub/deeper/a.png", big}, {"other", "<folder>"}, {"other/b.png", "b"},     {"empty", "<folder>"},
        };
        EXPECT_EQ(treeOf(destination), expected);
        EXPECT_EQ(treeOf(sibling), (QMap<QString, QByteArray>{{"kit01.png", "england kit"}}));
        ASSERT_TRUE(QDir(destination + "/other").removeRecursively());
        ASSERT_TRUE(QDir(destination + "/empty").removeRecursively());
        ASSERT_TRUE(QDir(destination + "/sub/deeper").removeRecursively());
    }
}

TEST_F(Unpacking, TheFormatIsToldByContentNotByName)
{
    writeZip({{"kit01.png", "from a zip"}});
    EXPECT_TRUE(platform::ExtractArchive(pack, destination).ok()); // pack.rar holds a ZIP
    EXPECT_EQ(readBytes(destination + "/kit01.png"), "from a zip");

    const QString zipName = root + "/pack.zip";
    writeBytes(zipName, testsupport::rar4Archive({{"kit01.png", "from a rar"}}));
    EXPECT_TRUE(platform::ExtractArchive(zipName, destination).ok());
    EXPECT_EQ(readBytes(destination + "/kit01.png"), "from a rar");
}

namespace {

using Tree = QMap<QString, QByteArray>;

// A document as word processors save it: a ZIP with its end record in its last bytes.
QByteArray document()
{
    return zipBytes({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>"}});
}

// Names that Windows holds otherwise than they are spelt, one file in the end for all that name it in any
// letter case with trailing dots and spaces (the last one's content, the first one's spelling), and names
// that only look like devices.
const QList<std::pair<QByteArray, QByteArray>> windowsNames = {
    {"kit.bmp", "first"},       {"KIT.BMP.", "second"}, {"kit.bmp ", "third"}, {"sub. /a.bmp", "a"},
    {"CONSOLE.bmp", "console"}, {"com10.png", "com10"}, {"nul_.bmp", "nul_"},  {"a.con", "a.con"},
    {"COM0.bmp", "com0"},       {"lpt0", "lpt0"},
};

const Tree windowsNamesUnpacked = {
    {"kit.bmp", "third"}, {"sub", "<folder>"}, {"sub/a.bmp", "a"},   {"CONSOLE.bmp", "console"}, {"com10.png", "com10"},
    {"nul_.bmp", "nul_"}, {"a.con", "a.con"},  {"COM0.bmp", "com0"}, {"lpt0", "lpt0"},
};

QList<RarEntry> rarEntries(const QList<std::pair<QByteArray, QByteArray>>& entries)
{
    QList<RarEntry> rar;
    for (const auto& [name, data] : entries)
        rar.append({name, data});
    return rar;
}

// A pack that libarchive reads well, and what it unpacks to.
struct GoodPack
{
    const char* title;
    std::function<QByteArray()> archive;
    Tree unpacked;
};

void PrintTo(const GoodPack& pack, std::ostream* out)
{
    *out << pack.title;
}

class GoodPacks : public Unpacking, public ::testing::WithParamInterface<GoodPack>
{
};

} // namespace

// In the locale the tests run in, and in the C locale of a session without LANG, whose character set holds
// no name beyond ASCII.
TEST_P(GoodPacks, UnpackAsLibarchiveReadsThemInAnyLocale)
{
    writeBytes(pack, GetParam().archive());
    const QByteArray locale = setlocale(LC_ALL, nullptr);
    for (const char* const inForce : {locale.constData(), "C"}) {
        SCOPED_TRACE(inForce);
        ASSERT_NE(setlocale(LC_ALL, inForce), nullptr);
        const QString fresh = uniforms + "/srilanka";

        const platform::Outcome outcome = platform::ExtractArchive(pack, fresh);

        setlocale(LC_ALL, locale.constData());
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_EQ(treeOf(fresh), GetParam().unpacked);
        ASSERT_TRUE(QDir(fresh).removeRecursively());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Packs, GoodPacks,
    ::testing::Values(
        // libarchive's ZIP reader would outbid the RAR readers and unpack the document's insides instead.
        GoodPack{"stored RAR 4 whose last entry is a document",
                 [] {
                     return rar4Archive({{"kit01.png", "kit"}, {"readme.docx", document()}});
                 },
                 {{"kit01.png", "kit"}, {"readme.docx", document()}}},
        GoodPack{"stored RAR 5 whose last entry is a ZIP",
                 [] {
                     return rar5Archive({{"kit01.png", "kit"}, {"extras.zip", document()}});
                 },
                 {{"kit01.png", "kit"}, {"extras.zip", document()}}},
        GoodPack{"RAR 5 holding two versions of a file",
                 [] {
                     return rar5Archive({{.name = "bin/2to3", .data = "older", .version = 1}, {"bin/2to3", "newer"}});
                 },
                 {{"bin", "<folder>"}, {"bin/2to3;1", "older"}, {"bin/2to3", "newer"}}},
        GoodPack{"self-extracting RAR 5 past 128 KiB",
                 [] {
                     return behindProgram("MZ", 316928, rar5Archive({{"kit01.png", "kit"}}));
                 },
                 {{"kit01.png", "kit"}}},
        GoodPack{"self-extracting RAR 4 for Linux",
                 [] {
                     return behindProgram("\x7F"
                                          "ELF",
                                          98816, rar4Archive({{"kit01.png", "kit"}}));
                 },
                 {{"kit01.png", "kit"}}},
        // As packers that predate Unicode names store them, bytes of the DOS code page, one character a
        // byte, so that they stay two files: 0x81 is "ü", 0x94 "ö".
        GoodPack{"RAR 4 names in a DOS code page differing only above 0x7F",
                 [] {
                     return rar4Archive({{.name = "gr\x81n.png", .data = "green", .rawName = true},
                                         {.name = "gr\x94n.png", .data = "grey", .rawName = true}});
                 },
                 {{QString::fromUtf16(u"gr\u00FCn.png"), "green"}, {QString::fromUtf16(u"gr\u00F6n.png"), "grey"}}},
        // 0x82 is "é", 0xE1 "ß".
        GoodPack{"ZIP names without the UTF-8 flag in a DOS code page",
                 [] {
                     const QByteArray zip = zipBytes({{.name = {}, .data = "cafe", .rawName = "caf\x82.bmp"},
                                                      {.name = {}, .data = "big", .rawName = "gro\xE1.bmp"}});
                     EXPECT_EQ(zip.sliced(30, 8), QByteArray("caf\x82.bmp")); // the first local header's name
                     EXPECT_EQ(quint8(zip[7]) & 0x08, 0); // the UTF-8 flag, bit 11 of the local header's flags
                     return zip;
                 },
                 {{QString::fromUtf16(u"caf\u00E9.bmp"), "cafe"}, {QString::fromUtf16(u"gro\u00DF.bmp"), "big"}}},
        GoodPack{"ZIP names as Windows holds them",
                 [] {
                     QList<ArchiveEntry> entries;
                     for (const auto& [name, data] : windowsNames)
                         entries.append({QString::fromUtf8(name), data});
                     return zipBytes(entries);
                 },
                 windowsNamesUnpacked},
        GoodPack{"RAR 4 names as Windows holds them", [] { return rar4Archive(rarEntries(windowsNames)); },
                 windowsNamesUnpacked},
        GoodPack{"RAR 5 names as Windows holds them", [] { return rar5Archive(rarEntries(windowsNames)); },
                 windowsNamesUnpacked},
        // Coded against the name in a DOS code page: single characters, whole ones and runs.
        GoodPack{"RAR 4 names beyond ASCII",
                 [] {
                     return rar4Archive({{"Überzieher ☂ 雨.png", "u"}, {"Команда сборной.png", "c"}});
                 },
                 {{"Überzieher ☂ 雨.png", "u"}, {"Команда сборной.png", "c"}}},
        GoodPack{"stored RAR 5 hashed with BLAKE2sp",
                 [] {
                     return rar5Archive({hashed("kit01.png", "kit"), hashed("sub/empty.png", "")});
                 },
                 {{"kit01.png", "kit"}, {"sub", "<folder>"}, {"sub/empty.png", ""}}},
        GoodPack{"stored RAR 5 hashed with BLAKE2sp behind a padded time record",
                 [] { return rar5Archive({hashedBehindPaddedTime("kit01.png", "kit")}); },
                 {{"kit01.png", "kit"}}}),
    [](const auto& info) { return testsupport::caseName(info.param.title); });

// The files of `folder` by the bytes of their names: Qt would read a name without its leading byte-order
// mark.
QMap<QByteArray, QByteArray> filesByNameBytes(const QString& folder)
{
    QMap<QByteArray, QByteArray> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString(), error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        EXPECT_TRUE(file.is_open()) << entry.path();
        files[QByteArray::fromStdString(entry.path().filename().native())] =
            QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    EXPECT_FALSE(error) << error.message();
    return files;
}

// libarchive gives a leading byte-order mark as a part of the name, and Windows keeps it in a file's name.
TEST_F(Unpacking, ALeadingByteOrderMarkIsAPartOfTheName)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    const QList<std::pair<QByteArray, QByteArray>> entries = {
        {mark + "kit.bmp", "marked"}, {"kit.bmp", "plain"}, {mark, "the mark alone"}};
    const std::pair<const char*, QByteArray> packs[] = {
        {"ZIP",
         // Not through fromUtf16, which drops the mark as well.
         zipBytes({{QChar(0xFEFF) + QStringLiteral("kit.bmp"), "marked"},
                   {"kit.bmp", "plain"},
                   {QString(QChar(0xFEFF)), "the mark alone"}})},
        {"RAR 4", rar4Archive(rarEntries(entries))},
        {"RAR 5", rar5Archive(rarEntries(entries))},
    };
    for (const auto& [format, archive] : packs) {
        SCOPED_TRACE(format);
        if (format == std::string("ZIP")) {
            ASSERT_TRUE(archive.contains(mark + "kit.bmp"));
        } else {
            QString error;
            const QList<testsupport::ReadEntry> read = testsupport::readByLibarchive(archive, &error);
            ASSERT_EQ(read.size(), 3);
            EXPECT_EQ(read[0].name, mark + "kit.bmp");
            EXPECT_EQ(read[2].name, mark);
        }
        writeBytes(pack, archive);
        const QString fresh = uniforms + "/srilanka";

        const platform::Outcome outcome = platform::ExtractArchive(pack, fresh);

        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_EQ(filesByNameBytes(fresh),
                  (QMap<QByteArray, QByteArray>{
                      {mark + "kit.bmp", "marked"}, {"kit.bmp", "plain"}, {mark, "the mark alone"}}));
        std::error_code removed;
        std::filesystem::remove_all(QFile::encodeName(fresh).toStdString(), removed);
        ASSERT_FALSE(removed) << removed.message();
    }
}

// A damaged pack refused earlier in the same run can leave ENOMEM in errno (libarchive asking for exabytes);
// libarchive then takes a name that is not UTF-8 for a lack of memory and ends the process.
TEST_F(Unpacking, ANameThatIsNotUtf8AfterARefusedAllocationUnpacks)
{
    writeBytes(pack, rar5Archive({{"kit\xFF.png", "kit"}}));
    const QString fresh = uniforms + "/srilanka";
    errno = ENOMEM;

    const platform::Outcome outcome = platform::ExtractArchive(pack, fresh);

    EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
    // 0xFF in the DOS code page is a no-break space.
    EXPECT_EQ(treeOf(fresh), (Tree{{QString::fromUtf16(u"kit\u00A0.png"), "kit"}}));
}

TEST_F(Unpacking, AMissingDestinationIsCreatedInEitherSpelling)
{
    writeRar({{"kit01.png", "new kit"}});
    const QString white = root + "/game/data/gfx/white";
    EXPECT_TRUE(platform::ExtractArchive(pack, white + "/india").ok());
    EXPECT_TRUE(platform::ExtractArchive(pack, QString(white + "/england\\")).ok());
    EXPECT_EQ(treeOf(white),
              (QMap<QString, QByteArray>{{"india", "<folder>"},
                                         {"india/kit01.png", "new kit"},
                                         {"england", "<folder>"},
                                         {"england/kit01.png", "new kit"}}));
}

TEST_F(Unpacking, ExistingNamesInAnyCaseAreReplacedKeepingTheirSpelling)
{
    ASSERT_TRUE(QDir().rename(destination + "/kit01.png", destination + "/Kit01.PNG"));
    ASSERT_TRUE(QDir().rename(destination + "/sub", destination + "/Sub"));
    writeZip({{"kit01.png", "new kit"}, {"SUB/new.png", "new"}, {"sub/KEEP.TXT", "replaced"}});

    ASSERT_TRUE(platform::ExtractArchive(pack, destination).ok());

    EXPECT_EQ(
        treeOf(destination),
        (QMap<QString, QByteArray>{
            {"Kit01.PNG", "new kit"}, {"Sub", "<folder>"}, {"Sub/keep.txt", "replaced"}, {"Sub/new.png", "new"}}));
}
