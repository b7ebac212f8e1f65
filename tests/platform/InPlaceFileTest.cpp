/*
 * Tests InPlaceFile, which opens an existing file and reads or writes bytes at given offsets
 * without rewriting the rest. It refuses anything but a regular file, creates one only when asked,
 * and can tell after opening whether its path still names the same file.
 */
#include "platform/core/InPlaceFile.h"
#include "support/TeamFileBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::InPlaceFile;
using testsupport::readFile;
using testsupport::writeFile;

TEST(InPlaceFile, WritesOnlyTheBytesItIsGiven)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    writeFile(path, "0123456789");
    InPlaceFile file;
    ASSERT_TRUE(file.open(path));
    // Reading 5 bytes at offset 8 of a 10-byte file stops at the end, giving 2.
    EXPECT_EQ(file.read(8, 5), "89");
    // Offset 10 is one past the last byte.
    EXPECT_EQ(file.readByte(10), std::nullopt);
    ASSERT_TRUE(file.writeByte(2, 'x'));
    ASSERT_TRUE(file.write(5, "yz"));
    ASSERT_TRUE(file.flush());
    // Only offsets 2, 5 and 6 changed; the length stays 10.
    EXPECT_EQ(readFile(path), "01x34yz789");
}

TEST(InPlaceFile, CreatesAMissingFileOnlyWhenAsked)
{
    QTemporaryDir dir;
    InPlaceFile file;
    EXPECT_FALSE(file.open(dir.filePath("none")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none")));
    ASSERT_TRUE(file.open(dir.filePath("new"), InPlaceFile::Missing::Create));
    EXPECT_EQ(file.size(), 0);
}

TEST(InPlaceFile, RefusesWhatIsNotAFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    InPlaceFile file;
    // A pipe is refused even with Create, which only makes a missing file.
    EXPECT_FALSE(file.open(fifo, InPlaceFile::Missing::Create)); // would block for ever if opened
    EXPECT_FALSE(file.errorString().isEmpty());
    // A folder is refused as well.
    EXPECT_FALSE(file.open(dir.path()));
}

TEST(InPlaceFile, KnowsWhenTheFileAtItsPathIsNoLongerTheOneHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("AUS.ctm");
    // Each changes the file, true when it did.
    const struct
    {
        const char* what;
        bool (*change)(const QString& path);
        bool still;
    } cases[] = {
        {"untouched", [](const QString&) { return true; }, true},
        {"written in place by another",
         [](const QString& p) {
             QFile other(p);
             return other.open(QIODevice::ReadWrite) && other.write("other") == 5;
         },
         true},
        {"replaced by a rename",
         [](const QString& p) {
             writeFile(p + ".new", "new");
             return QFile::remove(p) && QFile::rename(p + ".new", p);
         },
         false},
        {"deleted", [](const QString& p) { return QFile::remove(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, "0123456789");
        InPlaceFile file;
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(c.change(path));
        // True only while the path names the file that was opened: a write in place keeps it,
        // while a rename or a delete does not.
        EXPECT_EQ(file.isStillAtPath(), c.still);
    }
}
