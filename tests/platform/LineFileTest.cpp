/*
 * Tests readFirstLine and writeLineReplacing on real files in a temporary folder. Reading keeps a
 * missing or empty file (no line) apart from a file whose first line is empty. Writing puts one
 * CRLF-ended line in place of everything the file held. A write that cannot finish on a full disk
 * leaves the old bytes as they were.
 */
#include "platform/core/LineFile.h"

#include "support/Files.h"
#include "support/Printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using testsupport::readBytes;
using testsupport::writeBytes;

TEST(LineFile, TellsAMissingOrEmptyFileFromAnEmptyFirstLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("popup1.ini");
    const struct
    {
        std::optional<QByteArray> content; // nothing: no file
        // nullopt means no line at all, "" an empty first line: "\r\n" gives "" where "" gives
        // nullopt, and "Blue\rRed" shows that a lone CR ends a line as LF and CRLF do.
        std::optional<QByteArray> line;
    } cases[] = {
        {std::nullopt, std::nullopt}, {"", std::nullopt},    {"\r\n", ""},     {"Blue\r\nRed\r\n", "Blue"},
        {"Blue\nRed", "Blue"},        {"Blue\rRed", "Blue"}, {"Blue", "Blue"},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        if (c.content)
            writeBytes(path, *c.content);
        // Seeded so that each case shows readFirstLine overwrites it, with nullopt too.
        std::optional<QByteArray> line = "left over";
        ASSERT_TRUE(platform::readFirstLine(path, &line).ok());
        EXPECT_EQ(line, c.line) << (c.content ? c.content->toStdString() : "no file");
    }

    QFile::remove(path);
    // A folder at the path makes the read fail, and nothing is put in the line.
    ASSERT_TRUE(QDir().mkdir(path));
    std::optional<QByteArray> line;
    EXPECT_FALSE(platform::readFirstLine(path, &line).ok());
    EXPECT_EQ(line, std::nullopt);
}

TEST(LineFile, WritesOneLineWithCrLfInPlaceOfTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("popup2.ini");
    // Longer than the new line, so a write that did not cut the file short would leave old text
    // after "Blue\r\n".
    writeBytes(path, "a much longer earlier name\r\nand a second line\r\n");
    ASSERT_TRUE(platform::writeLineReplacing(path, "Blue").ok());
    EXPECT_EQ(readBytes(path), "Blue\r\n");
}

TEST(LineFile, AFullDiskLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    const testsupport::TmpfsMount small(disk, "64k");
    if (!small.mounted())
        return testsupport::skipOrFail(small.reason());
    const QString path = disk + "/popup3.ini";
    writeBytes(path, "None installed\r\n");
    // The 64k tmpfs is filled so the new bytes cannot reach the disk.
    small.fill();

    const platform::Outcome written = platform::writeLineReplacing(path, "Blue");

    EXPECT_FALSE(written.ok());
    EXPECT_EQ(readBytes(path), "None installed\r\n");
}
