#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Layout of the game's team file (<GameFolder>/data/db/<TeamCode>.ctm): bytes 28-129 hold the
// line-up block, bytes 130-1409 the 20 player records of 64 bytes; the rest belongs to the game.
namespace teamdata {

constexpr int lineupBlockOffset = 28;
constexpr int lineupBlockSize = 102;
constexpr int recordsOffset = 130;
constexpr int recordSize = 64;
constexpr int playerCount = 20;
constexpr int nameLength = 15;
constexpr qint64 minimumFileLength = recordsOffset + recordSize * playerCount; // 1410

constexpr int specialAttributeByte = 40;
constexpr int specialAttributeCombo = 9;
enum SpecialAttribute { NormalPlayer = 0, Captain = 1, StarPlayer = 2 };

constexpr qint64 recordOffset(int player)
{
    return recordsOffset + qint64(recordSize) * (player - 1);
}

enum class FieldKind { Number, BestScore };

// The ten number boxes Text1 to Text10. A best score is 16 bits, low byte first, at recordByte and
// the byte after it. Record 1 alone keeps its two ODI best bowling figures the other way round.
struct NumberField
{
    int box;         // the N of TextN
    int recordByte;  // records 2 to 20
    int record1Byte; // record 1
    FieldKind kind;
    const char* caption;

    int byteFor(int player) const { return player == 1 ? record1Byte : recordByte; }
    int maximum() const { return kind == FieldKind::BestScore ? 65535 : 255; }
};

// In the order the save writes them.
extern const std::array<NumberField, 10> numberFields;
const NumberField& numberField(int box);

// The eleven pick-only lists Combo1 to Combo11; a stored code is the 0-based position of an item.
struct AttributeList
{
    int combo; // the N of ComboN
    int recordByte;
    const char* caption;
    QStringList items;
};

// Indexed by combo - 1.
const std::array<AttributeList, 11>& attributeLists();
const AttributeList& attributeList(int combo);

// The order the save writes the lists in (the special attribute is written by the squad check).
constexpr std::array<int, 10> listWriteOrder = {11, 10, 8, 7, 6, 5, 4, 3, 2, 1};

// The lists as they stand in the window, top to bottom.
constexpr std::array<int, 11> listWindowOrder = {9, 11, 6, 7, 8, 5, 10, 1, 2, 3, 4};

// A stored best score; a high byte of 0x80 is read as 0, as the game's own editor always did.
int decodeBestScore(quint8 low, quint8 high);

// The fields of one record as the editor shows them. A list code may lie outside its list.
struct PlayerFields
{
    std::array<int, 10> numbers{}; // Text1 to Text10
    std::array<int, 11> codes{};   // Combo1 to Combo11, the stored byte
};

// `record` holds the record's 64 bytes; bytes past its end read as 0.
PlayerFields decodePlayerFields(QByteArrayView record, int player);

// A name is 15 Windows-1252 bytes, padded with 0x00; it is shown up to its first 0x00.
QString decodeName(QByteArrayView bytes);
QByteArray encodeName(const QString& name);

} // namespace teamdata
