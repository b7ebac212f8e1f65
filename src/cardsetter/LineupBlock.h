#pragma once

#include "teamdata/TeamFileLayout.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The line-up block of a team file, bytes 28 to 129: five stored line-ups, each a batting order of 11
// places and a bowling order of 6, one byte a place naming a player by the 0-based position of his
// record. The block is two groups of 51 bytes, Test then ODI, each holding three batting orders and
// then three bowling orders. The ODI group's third orders (bytes 101-111 and 124-129) belong to no
// line-up type; nothing here reads or writes them.
namespace cardsetter {

constexpr int battingPlaces = 11;
constexpr int bowlingPlaces = 6;
constexpr int lineupPlaces = battingPlaces + bowlingPlaces;

// The orders of one group of the block.
constexpr int ordersPerGroup = 3;
constexpr int groupSize = ordersPerGroup * lineupPlaces;
static_assert(2 * groupSize == teamdata::lineupBlockSize);

enum class LineupGroup { Test = 0, Odi = 1 };

struct LineupType
{
    const char* text; // as the type list shows it; a type is found by this text alone
    LineupGroup group;
    int order; // 0 to 2 within its group

    constexpr qint64 battingStart() const
    {
        return teamdata::lineupBlockOffset + qint64(group) * groupSize + order * battingPlaces;
    }
    constexpr qint64 bowlingStart() const
    {
        return teamdata::lineupBlockOffset + qint64(group) * groupSize + ordersPerGroup * battingPlaces
            + order * bowlingPlaces;
    }
    // The byte of place 0 to 16: batting places 1 to 11, then bowling places 1 to 6.
    constexpr qint64 placeOffset(int place) const
    {
        return place < battingPlaces ? battingStart() + place : bowlingStart() + place - battingPlaces;
    }
};

// In the order the type list shows them.
extern const std::array<LineupType, 5> lineupTypes;

// The type whose text is exactly `text`, letter case included; null when none is.
const LineupType* lineupTypeNamed(const QString& text);

// The stored byte of each place; none where the image ends before it. A byte of playerCount or more
// names no player.
using StoredLineup = std::array<std::optional<quint8>, lineupPlaces>;
StoredLineup readLineup(QByteArrayView image, const LineupType& type);

// The players of the 17 places, each 0 to 19.
using Lineup = std::array<quint8, lineupPlaces>;

// Sets the 17 bytes of `type` in `image`; false, with the image unchanged, when it ends before them.
bool writeLineup(QByteArray& image, const LineupType& type, const Lineup& players);

} // namespace cardsetter
