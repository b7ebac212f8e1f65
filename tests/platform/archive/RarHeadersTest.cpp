/*
 * Tests the RarHeaders walk on archives built in memory, through rar4Archive and rar5Archive or
 * from bytes put together here, so that sizes and fields can be set to values a writer would keep
 * consistent. readHeaders runs the walk over a QBuffer and collects each entry as a Listed. The
 * first table holds well-formed archives: each must walk to its end and list as expected and,
 * where libarchive reads it too, must give libarchive's names header by header. The second table
 * holds hostile archives: each must end the walk with one exact message after a given number of
 * entries.
 */
#include "platform/archive/RarHeaders.h"

#include "LibarchiveRead.h"

#include "support/Checksums.h"
#include "support/Printers.h"
#include "support/Rar4Writer.h"
#include "support/Rar5Writer.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using platform::RarHeaders;
using testsupport::rar5Header;
using testsupport::rar5Number;
using testsupport::RarEntry;

namespace {

// One entry of the walk as the tests compare it; the defaulted == compares every field.
struct Listed
{
    QByteArray name;
    // Empty where the walk reports no CRC, as for a RAR 5 folder or a file written with withCrc
    // off in the table below.
    std::optional<quint32> crc;
    // Set for a header whose name repeats the one just before; in the table such an entry carries
    // no CRC.
    bool repeated = false;
    bool encrypted = false;
    // Defaults to empty so that cases without a BLAKE2sp hash can leave it out of their braces.
    std::optional<QByteArray> blake2sp = {};

    bool operator==(const Listed&) const = default;
};

// Lets gtest print a list that does not match: the CRC in hex or "none", then the hash and flags
// only where they are present.
std::ostream& operator<<(std::ostream& out, const Listed& entry)
{
    out << entry.name.toStdString() << " crc ";
    if (entry.crc)
        out << std::hex << *entry.crc << std::dec;
    else
        out << "none";
    if (entry.blake2sp)
        out << " blake2sp " << entry.blake2sp->toHex().toStdString();
    return out << (entry.repeated ? " repeated" : "") << (entry.encrypted ? " encrypted" : "");
}

// Every entry the walk gives, up to its end or its first failure. A walk that gives more entries than the
// archive has bytes has gone round in a circle.
platform::Outcome readHeaders(QByteArray bytes, QList<Listed>* listed)
{
    // `bytes` is taken by value so that the buffer can point at a modifiable array that lives for
    // the whole walk.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RarHeaders walk(&buffer, platform::ArchiveFormat::of(&buffer));
    listed->clear();
    // The bound allows one entry more than the archive has bytes: an archive of 100 bytes stops
    // after 101 entries.
    while (listed->size() <= bytes.size()) {
        RarHeaders::Entry entry;
        bool atEnd = false;
        // Both the end and a failure return the walk's own outcome; the entries listed so far stay
        // in `listed`, and the end adds none.
        if (const platform::Outcome outcome = walk.next(&entry, &atEnd); !outcome.ok() || atEnd)
            return outcome;
        // The fields go in the order Listed declares them.
        listed->append({entry.name, entry.crc, entry.repeated, entry.encrypted, entry.blake2sp});
    }
    return platform::Outcome::failure("The walk goes round.");
}

quint32 crcOf(const QByteArray& bytes)
{
    return testsupport::crc32Of(bytes);
}

// A part of a file split across volumes, with more after it.
RarEntry split(const QByteArray& name, const QByteArray& data, std::optional<QByteArray> partsBefore = std::nullopt)
{
    // A part that continues in the next volume; `partsBefore` is left empty for the first part.
    return {.name = name, .data = data, .continues = true, .partsBefore = partsBefore};
}

// The last part of a file split across volumes.
RarEntry lastPart(const QByteArray& name, const QByteArray& data, const QByteArray& partsBefore)
{
    // `continues` keeps its default, so this is the part the file ends with.
    return {.name = name, .data = data, .partsBefore = partsBefore};
}

// Blocks that carry no file, between two files.
const QList<RarEntry> withBlocksBetween{{"a.png", "a"},
                                        {"CMT", "a comment", RarEntry::SubBlock},
                                        {"", "recovery data", RarEntry::OldRecovery},
                                        {"", {}, RarEntry::OldComment},
                                        {"RR", "recovery data", RarEntry::SubBlock},
                                        {"b.png", "b"}};

QByteArray rar5Signature()
{
    return QByteArray::fromHex("526172211a070100");
}

QByteArray rar5Main(quint64 flags = 0)
{
    // The case "archive header without its flags" below is this header with its flags number left
    // out.
    return rar5Header(1, 0, rar5Number(flags));
}

// A RAR 5 file header, its data CRC and extra area as given.
QByteArray rar5File(const QByteArray& name, const QByteArray& data, quint64 headerFlags, quint32 crc,
                    const QByteArray& extra = {})
{
    // Only the data size, the CRC and the name change from one call to another; the other numbers
    // are the same for every file this builds.
    QByteArray fields = rar5Number(0x0004) + rar5Number(quint64(data.size())) + rar5Number(0x20);
    // The CRC goes low byte first: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        fields.append(char(crc >> (8 * i)));
    // The name size comes just before the name's bytes, which are stored as given.
    fields += rar5Number(0) + rar5Number(0) + rar5Number(quint64(name.size())) + name;
    // The data follows the header, so the walk must step over `data.size()` bytes to reach the
    // next one.
    return rar5Header(2, headerFlags, fields, extra, data);
}

QByteArray rar5End()
{
    return rar5Header(5, 0, rar5Number(0));
}

QByteArray rar4Signature()
{
    return QByteArray::fromHex("526172211a0700");
}

// A RAR 4 block with the given raw header after the CRC: type, flags, size as given, fields.
QByteArray rar4Block(quint8 type, quint16 flags, quint16 size, const QByteArray& fields)
{
    // Two zero bytes take the CRC's place.
    QByteArray out("\0\0", 2);
    out.append(char(type));
    // Both numbers are written low byte first: flags 0x8000 give 00 80, and a size of 7 + 4 gives
    // 0b 00.
    out.append(char(flags & 0xFF)).append(char(flags >> 8));
    out.append(char(size & 0xFF)).append(char(size >> 8));
    // The size is not checked against `fields`, so a case can declare a size that disagrees with
    // the bytes that follow.
    return out + fields;
}

// An archive the walk must read to its end without failing.
struct WellFormed
{
    const char* title;
    // A function, so each call builds fresh bytes; the test calls it once for the walk and again
    // for libarchive.
    std::function<QByteArray()> archive;
    QList<Listed> expected;
    bool libarchiveReads = true; // false: libarchive fails where the walk goes on, and the product refuses it
};

const WellFormed wellFormed[] = {
    {"RAR 4 files and folders",
     [] {
         // The RAR 4 path "sub\\b.png" is expected as "sub/b.png", and the RAR 4 folder lists the
         // CRC of no data, where the RAR 5 folder in the next case lists none.
         return testsupport::rar4Archive({{"kit01.png", "kit"},
                                          {"sub", {}, RarEntry::Folder},
                                          {"sub\\b.png", "b"},
                                          {"Überzieher ☂ 雨.png", "u"},
                                          {"Команда сборной.png", "c"}});
     },
     {{"kit01.png", crcOf("kit")},
      {"sub", crcOf("")},
      {"sub/b.png", crcOf("b")},
      {"Überzieher ☂ 雨.png", crcOf("u")},
      {"Команда сборной.png", crcOf("c")}}},
    {"RAR 5 files and folders",
     [] {
         // Without a stored CRC the entry lists none; the encrypted entry still lists its CRC and
         // is marked encrypted.
         RarEntry withoutCrc{"plain.png", "p"};
         withoutCrc.withCrc = false;
         RarEntry encrypted{"secret.png", "s"};
         encrypted.encrypted = true;
         return testsupport::rar5Archive({{"kit01.png", "kit"},
                                          {"sub", {}, RarEntry::Folder},
                                          {"Überzieher ☂ 雨.png", "u"},
                                          withoutCrc,
                                          encrypted});
     },
     {{"kit01.png", crcOf("kit")},
      {"sub", std::nullopt},
      {"Überzieher ☂ 雨.png", crcOf("u")},
      {"plain.png", std::nullopt},
      {"secret.png", crcOf("s"), false, true}}},
    // libarchive takes a header named as the one before it for the rest of that file.
    {"RAR 4 name twice in a row",
     [] {
         // Only the second "a.png" repeats the name just before it; the fourth comes after "b.png"
         // and is an entry of its own with its own CRC.
         return testsupport::rar4Archive({{"a.png", "one"}, {"a.png", "two"}, {"b.png", "b"}, {"a.png", "three"}});
     },
     {{"a.png", crcOf("one")}, {"a.png", std::nullopt, true}, {"b.png", crcOf("b")}, {"a.png", crcOf("three")}}},
    {"RAR 5 name twice in a row",
     [] {
         // In RAR 5 the same name twice gives two ordinary entries, neither marked repeated.
         return testsupport::rar5Archive({{"a.png", "one"}, {"a.png", "two"}});
     },
     {{"a.png", crcOf("one")}, {"a.png", crcOf("two")}}},
    // The split parts of one file in one archive, as libarchive reads them on in a volume: a part before
    // the last stores its own CRC, the last one the whole file's.
    {"RAR 4 volume with a file split in three",
     [] {
         // `partsBefore` carries the bytes of every earlier part: "one " for the second, "one two
         // " for the last.
         return testsupport::rar4Archive(
             {split("a.png", "one "), split("a.png", "two ", "one "), lastPart("a.png", "tree", "one two ")},
             testsupport::Rar4Volume);
     },
     {{"a.png", crcOf("one two tree")}}},
    {"RAR 5 volume with a file split in two",
     [] {
         return testsupport::rar5Archive({split("a.png", "first "), lastPart("a.png", "second", "first ")},
                                         testsupport::Rar5Volume);
     },
     {{"a.png", crcOf("first second")}}},
    {"RAR 5 first volume alone",
     [] {
         // The split "kit02.png" ends in a later volume, so its entry lists no CRC.
         return testsupport::rar5Archive({{"kit01.png", "kit"}, split("kit02.png", "first half")},
                                         testsupport::Rar5Volume);
     },
     {{"kit01.png", crcOf("kit")}, {"kit02.png", std::nullopt}}},
    // libarchive skips a part whose file starts in another volume.
    {"RAR 5 last volume alone",
     [] {
         return testsupport::rar5Archive({lastPart("a.png", "second", "first "), {"b.png", "b"}},
                                         testsupport::Rar5Volume);
     },
     {{"b.png", crcOf("b")}}},
    {"RAR 4 sub-blocks and older comment and recovery blocks between files",
     [] { return testsupport::rar4Archive(withBlocksBetween); },
     {{"a.png", crcOf("a")}, {"b.png", crcOf("b")}}},
    {"RAR 5 service headers between files",
     [] { return testsupport::rar5Archive(withBlocksBetween); },
     {{"a.png", crcOf("a")}, {"b.png", crcOf("b")}}},
    {"RAR 4 behind a self-extracting program",
     [] {
         // The prefix is 0x10000 bytes long, so the RAR 4 signature begins exactly at 64 KiB.
         return "MZ" + QByteArray(0x10000 - 2, '\0') + testsupport::rar4Archive({{"a.png", "a"}});
     },
     {{"a.png", crcOf("a")}}},
    {"RAR 5 behind a self-extracting program, past 128 KiB",
     [] {
         // The literal is split after "\x7F" because a hex escape would take the "E" and "F" after
         // it as digits too; the prefix is 0x40000 bytes, 256 KiB.
         return "\x7F"
                "ELF"
             + QByteArray(0x40000 - 4, '\0') + testsupport::rar5Archive({{"a.png", "a"}});
     },
     {{"a.png", crcOf("a")}}},
    // The bytes are compared: two names that a DOS code page or UTF-8 would decode alike are two entries.
    {"RAR 4 names without the Unicode flag",
     [] {
         // The names are stored without the Unicode flag; the third repeats the second byte for
         // byte, so only it is marked repeated.
         return testsupport::rar4Archive({{.name = "gr\x81n.png", .data = "1", .rawName = true},
                                          {.name = "gr\x94n.png", .data = "2", .rawName = true},
                                          {.name = "gr\x94n.png", .data = "3", .rawName = true}});
     },
     {{"gr\x81n.png", crcOf("1")}, {"gr\x94n.png", crcOf("2")}, {"gr\x94n.png", std::nullopt, true}}},
    {"RAR 5 hashes and file versions",
     [] {
         // A file version is listed after the name and a semicolon, as "b.png;12"; the third entry
         // has no version and keeps the plain name.
         return testsupport::rar5Archive({{.name = "a.png", .data = "a", .withCrc = false, .withBlake2sp = true},
                                          {.name = "b.png", .data = "b", .withBlake2sp = true, .version = 12},
                                          {.name = "b.png", .data = "c"}});
     },
     {{"a.png", std::nullopt, false, false, testsupport::blake2spOf("a")},
      {"b.png;12", crcOf("b"), false, false, testsupport::blake2spOf("b")},
      {"b.png", crcOf("c")}}},
    // libarchive takes the records in turn and stops at one of a kind it does not know.
    {"RAR 5 file version after a time record and after an unknown record",
     [] {
         // Each record is its size, then its type; the size counts the bytes after it: 1 for the
         // type, 1 for the flags number and 4 for "tttt".
         const QByteArray time = rar5Number(1 + 1 + 4) + rar5Number(3) + rar5Number(0x03) + "tttt";
         // Three one-byte numbers follow the size of 3: the type, the flags and the version 7.
         const QByteArray version = rar5Number(3) + rar5Number(4) + rar5Number(0) + rar5Number(7);
         // A record of a type the table treats as unknown, with one byte of content.
         const QByteArray unknown = rar5Number(2) + rar5Number(9) + "u";
         // The version after the time record reaches the name as "a.png;7"; the one after the
         // unknown record does not, so "b.png" keeps its plain name.
         return rar5Signature() + rar5Main() + rar5File("a.png", "a", 0, crcOf("a"), time + version)
             + rar5File("b.png", "b", 0, crcOf("b"), unknown + version) + rar5End();
     },
     {{"a.png;7", crcOf("a")}, {"b.png", crcOf("b")}}},
    {"RAR 5 link target larger than any file",
     [] {
         // The largest qint64, as a RAR 5 number.
         const QByteArray size = rar5Number(std::numeric_limits<qint64>::max());
         // The record's size counts three one-byte numbers, the size's own bytes and the single
         // byte "t".
         const QByteArray redirection = rar5Number(quint64(1 + 1 + 1 + size.size() + 1)) + rar5Number(5) + rar5Number(1)
             + rar5Number(0) + size + "t";
         return rar5Signature() + rar5Main() + rar5File("a.png", "a", 0, crcOf("a"), redirection) + rar5End();
     },
     {{"a.png", crcOf("a")}},
     false},
    // libarchive parses no header from fewer bytes, and ends the archive there.
    {"RAR 4 end block cut to 3 bytes",
     [] {
         // The end block rar4Archive writes is 7 bytes, as rar4Second also counts, so chopping 4
         // leaves 3 of them.
         return testsupport::rar4Archive({{"a.png", "a"}}).chopped(7 - 3);
     },
     {{"a.png", crcOf("a")}}},
    {"RAR 5 end header cut to 2 bytes",
     [] {
         // The 8-byte RAR 5 end header is cut down to its first 2 bytes.
         return testsupport::rar5Archive({{"a.png", "a"}}).chopped(8 - 2);
     },
     {{"a.png", crcOf("a")}}},
    // libarchive reads the padding as a record of no type and skips the rest; the RAR tool goes by sizes.
    {"RAR 5 hash record behind a time record larger than its fields",
     [] {
         // The time record carries 3 bytes more than its fields need, ahead of the hash record.
         return testsupport::rar5Archive(
             {{.name = "a.png", .data = "a", .withCrc = false, .withBlake2sp = true, .timePadding = 3}});
     },
     {{"a.png", std::nullopt, false, false, testsupport::blake2spOf("a")}}},
    {"RAR 5 mark header where a header should be",
     [] {
         // The walk ends without failure at the type 0 header, so "b.png" after it is never
         // listed.
         return rar5Signature() + rar5Main() + rar5File("a.png", "a", 0, crcOf("a")) + rar5Header(0, 0, {})
             + rar5File("b.png", "b", 0, crcOf("b"));
     },
     {{"a.png", crcOf("a")}}},
};

} // namespace

TEST(RarHeaders, ListTheEntriesAsLibarchiveReadsThem)
{
    for (const WellFormed& c : wellFormed) {
        SCOPED_TRACE(c.title);
        QList<Listed> listed;
        // A failed walk is reported, and the list is still compared, so both mismatches show.
        const platform::Outcome outcome = readHeaders(c.archive(), &listed);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_EQ(listed, c.expected);
        // These cases are checked against the expected list alone.
        if (!c.libarchiveReads)
            continue;
        // libarchive's own names, entry by entry; it reads a repeated name as the continuation of the entry
        // before, and names it not at all.
        QString error;
        QList<QByteArray> names;
        // Data is not read, since only names are compared.
        for (const testsupport::ReadEntry& entry : testsupport::readByLibarchive(c.archive(), &error, false))
            names.append(entry.name);
        QList<QByteArray> walked;
        for (const Listed& entry : listed)
            walked.append(entry.repeated ? QByteArray() : entry.name);
        // libarchive's message is printed as well, so a read that stopped early shows why.
        EXPECT_EQ(walked, names) << error.toStdString();
    }
}

namespace {

// An archive the walk must refuse, with the exact message and the number of entries listed before
// it.
struct Hostile
{
    const char* title;
    std::function<QByteArray()> archive;
    QString error;
    // Entries the walk gave before it failed; 0 where it fails before the first file.
    qsizetype entriesKept;
};

const QByteArray rar4Good = testsupport::rar4Archive({{"a.png", "aaa"}});
// One-file archives, each with its end block or end header, onto which a hostile header is
// grafted.
const QByteArray rar5Good = testsupport::rar5Archive({{"a.png", "aaa"}});
// Where the header after the first file's data starts.
const qsizetype rar4Second = rar4Good.size() - 7;
// The RAR 5 end header is as long as rar5End builds it, so a grafted header takes its place.
const qsizetype rar5Second = rar5Good.size() - rar5End().size();

QByteArray rar4With(const QByteArray& block)
{
    // Keeps the signature, the header and the data of "a.png", and puts `block` where the end
    // block was.
    return rar4Good.first(rar4Second) + block;
}

QByteArray rar5With(const QByteArray& header)
{
    return rar5Good.first(rar5Second) + header;
}

// A RAR 5 header with its size given as raw bytes.
QByteArray rar5Raw(const QByteArray& size, const QByteArray& header)
{
    // Four zero bytes come before the size, so any bytes, even a number too long, can stand as the
    // size.
    return QByteArray(4, '\0') + size + header;
}

// The messages must equal outcome.error exactly.
const QString pastTheEnd = "A header runs past the end of the file.";
const QString shortFields = "A file header is shorter than its own fields.";
const QString dataPastTheEnd = "An entry's data runs past the end of the file.";

const Hostile hostile[] = {
    {"empty file", [] { return QByteArray(); }, "The RAR signature is missing.", 0},
    {"not a RAR", [] { return QByteArray("PK\3\4 a zip"); }, "The RAR signature is missing.", 0},
    {"RAR 4 cut in a block header", [] { return rar4Good.first(rar4Second + 3) + "xxxxxxx"; }, pastTheEnd, 1},
    {"RAR 4 header size past the end", [] { return rar4With(rar4Block(0x74, 0x8000, 0xFFFF, QByteArray(30, 'x'))); },
     pastTheEnd, 1},
    {"RAR 4 header size below its base", [] { return rar4With(rar4Block(0x74, 0x8000, 3, {})); },
     "A header is shorter than its own fields.", 1},
    {"RAR 4 file header too short for its fields",
     [] { return rar4With(rar4Block(0x74, 0x8000, 7 + 10, QByteArray(10, '\0'))); }, shortFields, 1},
    {"RAR 4 name size past the header",
     [] {
         // Every field other than the name size is left at zero.
         QByteArray fields(25, '\0');
         fields[19] = char(0xFF); // name size 255 in a header that holds 25 bytes of fields
         return rar4With(rar4Block(0x74, 0x8000, quint16(7 + fields.size()), fields));
     },
     shortFields, 1},
    {"RAR 4 data size past the end, high half set",
     [] {
         // The header with the bad size is still listed; the failure comes when the walk steps
         // over its data, so two entries are kept.
         QByteArray fields(34, '\0');
         fields[0] = 1;           // packed size
         fields[25] = char(0xFF); // high half of the packed size: far past any file
         fields[19] = 1;          // name size
         return rar4With(rar4Block(0x74, 0x8100, quint16(7 + fields.size()), fields));
     },
     dataPastTheEnd, 2},
    // The walk must not read on from anywhere but after it.
    {"RAR 4 volume whose last file, split after and named as an earlier one, runs past the end",
     [] {
         // The split third entry is still given whole; the failure comes on the next step, over
         // its shortened data, so three entries are kept.
         return testsupport::rar4Archive({{"a.png", "one"}, {"b.png", "two"}, split("a.png", "three")},
                                         testsupport::Rar4Volume)
             .chopped(7 + 2); // the end block and the last two bytes of data
     },
     dataPastTheEnd, 3},
    {"RAR 4 block data size past the end",
     [] { return rar4With(rar4Block(0x78, 0x8000, 7 + 4, QByteArray::fromHex("ffffffff"))); }, dataPastTheEnd, 1},
    {"RAR 4 block data size missing", [] { return rar4With(rar4Block(0x78, 0x8000, 7, {})); },
     "A header is shorter than its own fields.", 1},
    {"RAR 4 unknown block", [] { return rar4With(rar4Block(0x99, 0, 7, {})); }, "A header is of an unknown type.", 1},
    {"RAR 4 marker block that is not the signature", [] { return rar4With(rar4Block(0x72, 0, 7, {})); },
     "A marker block is not the RAR signature.", 1},
    {"RAR 4 encrypted headers",
     [] { return rar4Signature() + rar4Block(0x73, 0x0080, 13, QByteArray(6, '\0')) + QByteArray(40, 'x'); },
     "The headers are encrypted.", 0},
    {"RAR 5 header size past the end", [] { return rar5With(rar5Raw(rar5Number(1000), "\2\0")); }, pastTheEnd, 1},
    {"RAR 5 header size of 0", [] { return rar5With(rar5Raw(rar5Number(0), QByteArray(10, '\0'))); },
     "A header's size is out of range.", 1},
    {"RAR 5 header size beyond 2 MiB", [] { return rar5With(rar5Raw(rar5Number(3 * 1024 * 1024), "\2\0")); },
     "A header's size is out of range.", 1},
    {"RAR 5 header size of 11 bytes",
     [] { return rar5With(rar5Raw(QByteArray(10, char(0x80)) + '\1', QByteArray(20, '\0'))); },
     "A header's size is too long a number.", 1},
    {"RAR 5 header size past 64 bits",
     [] { return rar5With(rar5Raw(QByteArray(9, char(0xFF)) + '\2', QByteArray(20, '\0'))); },
     "A header's size is too long a number.", 1},
    {"RAR 5 data size of 2^64 - 1",
     [] { return rar5With(rar5Raw(rar5Number(12), "\3\2" + QByteArray(9, char(0xFF)) + '\1') + QByteArray(20, 'x')); },
     dataPastTheEnd, 1},
    {"RAR 5 data size past the end",
     [] { return rar5With(rar5Raw(rar5Number(3), "\3\2" + rar5Number(100)) + "short"); }, dataPastTheEnd, 1},
    {"RAR 5 extra area larger than the header",
     [] { return rar5With(rar5Raw(rar5Number(4), "\2\1" + rar5Number(50) + '\0')); },
     "A header is shorter than its own fields.", 1},
    {"RAR 5 name size past the header",
     [] {
         // A name size of 1000 in a header whose fields are only a few bytes long.
         const QByteArray fields =
             rar5Number(0) + rar5Number(0) + rar5Number(0) + rar5Number(0) + rar5Number(0) + rar5Number(1000) + "a.png";
         return rar5With(rar5Header(2, 0, fields));
     },
     shortFields, 1},
    {"RAR 5 file header without fields", [] { return rar5With(rar5Header(2, 0, {})); }, shortFields, 1},
    {"RAR 5 unknown header not to skip", [] { return rar5With(rar5Header(9, 0, QByteArray(10, '\0'))); },
     "A header is of an unknown type.", 1},
    {"RAR 5 encrypted headers", [] { return rar5With(rar5Header(4, 0, QByteArray(20, '\0'))); },
     "The headers are encrypted.", 1},
    {"RAR 5 archive header without its flags", [] { return rar5Signature() + rar5Header(1, 0, {}) + rar5End(); },
     "The archive header is shorter than its own fields.", 0},
};

} // namespace

// Each hostile archive must end the walk with its own message, and keep exactly the entries that
// came before.
TEST(RarHeaders, HostileHeadersEndTheWalkSayingWhyAndKeepWhatCameBefore)
{
    for (const Hostile& c : hostile) {
        SCOPED_TRACE(c.title);
        QList<Listed> listed;
        const platform::Outcome outcome = readHeaders(c.archive(), &listed);
        // The whole message is compared, not just whether the walk failed.
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(listed.size(), c.entriesKept);
    }
}
