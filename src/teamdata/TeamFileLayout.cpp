/*
 * Maps the editor's boxes and lists to byte positions in a player record, and converts between
 * stored bytes and what the editor shows. The decoders read a record through numberFields and
 * attributeLists, and the name coders turn the fixed 15-byte field into text and back.
 */
#include "teamdata/TeamFileLayout.h"

#include "platform/core/Windows1252.h"

#include <algorithm>

namespace teamdata {

// Each entry is {box, byte in records 2 to 20, byte in record 1, kind, caption}, kept in write
// order rather than box order. A best score also takes the byte after its own, so box 2 uses bytes
// 16 and 17.
const std::array<NumberField, 10> numberFields = {{
    {1, 18, 18, FieldKind::Number, "Test Batting Average"},
    {3, 22, 22, FieldKind::Number, "ODI Batting Average"},
    {2, 16, 16, FieldKind::BestScore, "Test Batting Best"},
    {4, 20, 20, FieldKind::BestScore, "ODI Batting Best"},
    {5, 30, 30, FieldKind::Number, "Test Bowling Average"},
    {6, 27, 27, FieldKind::Number, "Test Bowling Best Wickets"},
    {7, 28, 28, FieldKind::Number, "Test Bowling Best Runs"},
    {8, 34, 34, FieldKind::Number, "ODI Bowling Average"},
    {9, 36, 32, FieldKind::Number, "ODI Bowling Best Wickets"},
    {10, 32, 36, FieldKind::Number, "ODI Bowling Best Runs"},
}};

const NumberField& numberField(int box)
{
    // box must be 1 to 10; each of these has exactly one entry.
    return *std::find_if(numberFields.begin(), numberFields.end(),
                         [box](const NumberField& field) { return field.box == box; });
}

const std::array<AttributeList, 11>& attributeLists()
{
    static const QStringList skill = {"Excellent", "Good", "Normal", "Poor"};
    static const QStringList mode = {"Aggressive", "Moderate", "Defensive"};
    // Built on the first call. Entries run from Combo1 to Combo11 so that combo - 1 indexes them.
    static const std::array<AttributeList, 11> lists = {{
        {1, 41, "Field Position", {"General", "Wicketkeeper", "Slip", "Cover", "Outfielder", "Gully"}},
        {2, 52, "Agility", skill},
        {3, 53, "Arm", skill},
        {4, 54, "Hand", skill},
        {5,
         37,
         "Bowler Type",
         {"Legspin", "Offspin", "Slow left arm", "Slow left chinamen", "Left arm swing", "Right arm swing",
          "Left arm med-fast", "Right arm med-fast", "Left arm fast", "Right arm fast"}},
        {6, 26, "Batsmen Type", {"Right Handed", "Left Handed"}},
        {7, 24, "Bating Position", {"Opener", "Middle Order", "Lower Order", "Tailender"}},
        {8, 25, "Batting Mode", mode},
        {9, specialAttributeByte, "Special Attribute", {"Normal Player", "Captain", "Star Player"}},
        {10, 38, "Bowling Mode", mode},
        {11, 39, "Skin Color", {"White", "Dark", "Asian"}},
    }};
    return lists;
}

const AttributeList& attributeList(int combo)
{
    // at() throws std::out_of_range for a combo outside 1 to 11.
    return attributeLists().at(combo - 1);
}

int decodeBestScore(quint8 low, quint8 high)
{
    // For example, low 44 with high 1 gives 300, and low 44 with high 0x80 gives 44.
    return high == 0x80 ? low : 256 * high + low;
}

PlayerFields decodePlayerFields(QByteArrayView record, int player)
{
    // Offsets are within the record, and bytes missing from a short record read as 0.
    const auto byteAt = [&](int r) -> quint8 { return r < record.size() ? quint8(record[r]) : 0; };
    PlayerFields fields;
    for (const NumberField& field : numberFields) {
        const int r = field.byteFor(player);
        fields.numbers[field.box - 1] =
            field.kind == FieldKind::BestScore ? decodeBestScore(byteAt(r), byteAt(r + 1)) : byteAt(r);
    }
    for (const AttributeList& list : attributeLists())
        fields.codes[list.combo - 1] = byteAt(list.recordByte);
    return fields;
}

QString decodeName(QByteArrayView bytes)
{
    // For example, "SMITH" followed by ten 0x00 bytes decodes to "SMITH", while a name with no
    // 0x00 uses all 15 bytes.
    bytes = bytes.first(std::min<qsizetype>(bytes.size(), nameLength));
    const qsizetype end = bytes.indexOf('\0');
    return platform::fromWindows1252(end < 0 ? bytes : bytes.first(end));
}

QByteArray encodeName(const QString& name)
{
    // Longer names are cut to 15 bytes and shorter ones padded with 0x00, so the result is always
    // nameLength bytes.
    QByteArray bytes = platform::toWindows1252(name).left(nameLength);
    bytes.append(nameLength - bytes.size(), '\0');
    return bytes;
}

} // namespace teamdata
