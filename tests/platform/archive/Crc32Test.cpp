#include "platform/archive/Crc32.h"

#include "support/CaseNames.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr qsizetype rest = -1;

// Bytes that repeat nowhere short: each the high byte of a linear congruential sequence.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 1;
    for (char& byte : bytes) {
        x = x * 1103515245u + 12345u;
        byte = char(x >> 16);
    }
    return bytes;
}

std::vector<qsizetype> times(qsizetype size, int count, std::vector<qsizetype> then)
{
    std::vector<qsizetype> blocks(count, size);
    blocks.insert(blocks.end(), then.begin(), then.end());
    return blocks;
}

struct CrcCase
{
    const char* title;
    QByteArray content;
    std::vector<qsizetype> blocks; // handed over in turn; `rest` is what is left, 0 an empty block
    quint32 expected;
};

const QByteArray checkText = "123456789";
const QByteArray megabyte = pattern(1024 * 1024 + 3);

// The values are the standard CRC-32s of these bytes, as any other implementation gives them.
const CrcCase crcCases[] = {
    {"check value in one block", checkText, {rest}, 0xCBF43926},
    {"check value a byte at a time", checkText, times(1, 9, {}), 0xCBF43926},
    {"check value between empty blocks", checkText, {0, 4, 0, 0, 5, 0}, 0xCBF43926},
    {"nothing", "", {}, 0},
    {"empty blocks alone", "", {0, 0, 0}, 0},
    {"one byte", "a", {rest}, 0xE8B7BE43},
    {"a sentence", "The quick brown fox jumps over the lazy dog", {rest}, 0x414FA339},
    {"32 zero bytes", QByteArray(32, '\0'), {rest}, 0x190A55AD},
    {"15 bytes", pattern(15), {rest}, 0x31398A7B},
    {"16 bytes", pattern(16), {rest}, 0x66386830},
    {"17 bytes", pattern(17), {rest}, 0x83BAD7DF},
    {"63 bytes", pattern(63), {rest}, 0x08360A34},
    {"64 bytes", pattern(64), {rest}, 0x3C04B8AB},
    {"65 bytes", pattern(65), {rest}, 0xD4885E2A},
    {"255 bytes", pattern(255), {rest}, 0xF5C338AC},
    {"256 bytes", pattern(256), {rest}, 0x8144BF85},
    {"257 bytes", pattern(257), {rest}, 0x7952966B},
    {"64 KiB", pattern(65536), {rest}, 0x12E573A3},
    {"1 MiB and 3 bytes in one block", megabyte, {rest}, 0x3719D352},
    // As libarchive hands over a stored RAR 5 entry.
    {"1 MiB and 3 bytes in 64 KiB blocks", megabyte, times(65536, 16, {3}), 0x3719D352},
    // Every later block starts off any alignment, and each ends off a multiple of the widths folded at once.
    {"1 MiB and 3 bytes in blocks of odd sizes",
     megabyte,
     {1, 15, 16, 17, 63, 64, 65, 255, 256, 257, rest},
     0x3719D352},
    {"1 MiB and 3 bytes between empty blocks", megabyte, {0, 524288, 0, rest, 0}, 0x3719D352},
};

void PrintTo(const CrcCase& row, std::ostream* out)
{
    *out << row.title;
}

class Crc32Blocks : public ::testing::TestWithParam<CrcCase>
{
};

TEST_P(Crc32Blocks, GiveTheCrcOfTheWholeContent)
{
    const CrcCase& row = GetParam();
    platform::Crc32 crc;
    qsizetype at = 0;
    for (const qsizetype block : row.blocks) {
        const qsizetype size = block == rest ? row.content.size() - at : block;
        ASSERT_LE(at + size, row.content.size());
        // An empty block may come without bytes.
        crc.add(size == 0 ? nullptr : row.content.constData() + at, std::size_t(size));
        at += size;
    }
    ASSERT_EQ(at, row.content.size());
    EXPECT_EQ(crc.value(), row.expected) << std::hex << crc.value();
}

INSTANTIATE_TEST_SUITE_P(Crc32, Crc32Blocks, ::testing::ValuesIn(crcCases),
                         [](const auto& info) { return testsupport::caseName(QString::fromUtf8(info.param.title)); });

} // namespace
