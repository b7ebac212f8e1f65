/*
 * Converts between Windows-1252 bytes and text through one 32-entry table for 0x80-0x9F. Every
 * other byte maps to the same code point, as in Latin-1.
 */
#include "platform/core/Windows1252.h"

#include <QList>

#include <array>

namespace platform {

namespace {

// 0x80 to 0x9F; 0 marks the five codes the code page leaves undefined, read as their Latin-1 controls.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char encode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < high.size(); ++i) {
        // A zero entry matches its own control code, so U+0081 encodes back to byte 0x81.
        if (high[i] == c || (high[i] == 0 && c == 0x80 + i))
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t mapped = (b >= 0x80 && b < 0xA0) ? high[b - 0x80] : 0;
        text.append(QChar(mapped ? mapped : char16_t(b)));
    }
    return text;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    // Working by code points, a character beyond the Basic Multilingual Plane becomes one '?'
    // rather than two.
    for (char32_t c : text.toUcs4())
        bytes.append(encode(c));
    return bytes;
}

} // namespace platform
