/*
 * Holds the 90 positions in code order and converts between a code byte and its texts.
 * findPosition looks a code up as an array index, and a compile-time check keeps that index valid.
 * parsePositionCode accepts any hexadecimal value up to FF, while only values below positionCount
 * name a place.
 */
#include "plotmark/PositionTable.h"

#include <array>

namespace plotmark {

namespace {

// The places the game's players have mapped, in twips.
constexpr std::array<Position, positionCount> positions = {{
    {0x00, 4680, 7920}, {0x01, 4080, 7800}, {0x02, 3960, 5520}, {0x03, 3720, 7680}, {0x04, 3720, 5400},
    {0x05, 4320, 4320}, {0x06, 3720, 6120}, {0x07, 2760, 7320}, {0x08, 3360, 5280}, {0x09, 2280, 7080},
    {0x0A, 3240, 4920}, {0x0B, 1080, 6360}, {0x0C, 2760, 4800}, {0x0D, 720, 5640},  {0x0E, 3720, 4080},
    {0x0F, 3360, 4320}, {0x10, 1080, 4560}, {0x11, 0, 4080},    {0x12, 2280, 3840}, {0x13, 120, 3720},
    {0x14, 2160, 3480}, {0x15, 120, 3240},  {0x16, 2400, 3120}, {0x17, 3240, 3240}, {0x18, 1560, 2280},
    {0x19, 960, 1680},  {0x1A, 2640, 2760}, {0x1B, 1680, 960},  {0x1C, 3000, 2640}, {0x1D, 2160, 720},
    {0x1E, 3240, 2400}, {0x1F, 2640, 480},  {0x20, 3480, 2280}, {0x21, 3000, 360},  {0x22, 3840, 2160},
    {0x23, 3360, 240},  {0x24, 4200, 2040}, {0x25, 4560, 120},  {0x26, 4560, 2160}, {0x27, 5160, 120},
    {0x28, 5160, 2160}, {0x29, 5520, 120},  {0x2A, 5520, 2160}, {0x2B, 5880, 240},  {0x2C, 5760, 2280},
    {0x2D, 6360, 360},  {0x2E, 6120, 2400}, {0x2F, 8040, 1320}, {0x30, 6360, 2520}, {0x31, 5760, 3000},
    {0x32, 6960, 2160}, {0x33, 8640, 2040}, {0x34, 6720, 2880}, {0x35, 9000, 2760}, {0x36, 6960, 3240},
    {0x37, 5880, 3360}, {0x38, 8280, 3360}, {0x39, 9240, 3840}, {0x3A, 7080, 3840}, {0x3B, 9240, 4320},
    {0x3C, 7080, 4200}, {0x3D, 9240, 4920}, {0x3E, 6840, 4680}, {0x3F, 5880, 4440}, {0x40, 7920, 5520},
    {0x41, 8280, 6480}, {0x42, 6600, 5160}, {0x43, 7800, 6840}, {0x44, 6360, 5280}, {0x45, 7560, 7080},
    {0x46, 6120, 5400}, {0x47, 7080, 7320}, {0x48, 5760, 5520}, {0x49, 5040, 4440}, {0x4A, 6120, 5880},
    {0x4B, 5640, 7680}, {0x4C, 5400, 5520}, {0x4D, 4200, 3840}, {0x4E, 5040, 3840}, {0x4F, 4200, 3360},
    {0x50, 4920, 3360}, {0x51, 3840, 3480}, {0x52, 5880, 3840}, {0x53, 4440, 2760}, {0x54, 4200, 2760},
    {0x55, 4080, 2880}, {0x56, 4800, 2760}, {0x57, 5040, 2760}, {0x58, 3840, 3000}, {0x59, 3600, 3120},
}};

// Each row sits at the index of its code, so that a look-up is an index.
constexpr bool rowsInCodeOrder()
{
    // If any row sits away from the index of its code, the static_assert below stops the build.
    for (int i = 0; i < positionCount; ++i) {
        if (positions[i].code != i)
            return false;
    }
    return true;
}
static_assert(rowsInCodeOrder());

// Returns 0 to 15, or -1 for any other character; only the three ASCII ranges count, so other
// scripts' digits are refused.
int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

} // namespace

std::span<const Position> positionTable()
{
    return positions;
}

const Position* findPosition(int value)
{
    // Negative values are refused too, so a stray -1 cannot index the table.
    if (value < 0 || value >= positionCount)
        return nullptr;
    return &positions[value];
}

QString markerName(quint8 code)
{
    // Code 0 gets two zeros, where the formula below would give "Label0".
    if (code == 0)
        return QStringLiteral("Label00");
    const int high = code / 16;
    const int low = code % 16;
    // 0x3A has high 3 and low 10, so it gives 60 + 18 + 0 = 78, "Label78"; 0x13 gives 13.
    const int number = low < 10 ? high * 10 + low : 60 + 6 * high + (low - 10);
    return QStringLiteral("Label%1").arg(number);
}

QString markerCaption(quint8 code)
{
    // Width 2 with a '0' fill, in base 16, then upper case: 0x0A becomes "0a", then "0A".
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint8> parsePositionCode(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
        // Checked after each digit, so the value never exceeds 0xFF for long. "0100" runs 0, 1,
        // 16, 256 and is refused at its fourth digit, while "0003A" gives 0x3A.
        if (value > 0xFF)
            return std::nullopt;
    }
    return quint8(value);
}

QString positionCodeText(quint8 code)
{
    // No padding, so byte 0x05 shows as "5", which parsePositionCode reads back as the same byte.
    return QString::number(code, 16).toUpper();
}

} // namespace plotmark
