/*
 * Converts between the line-up types and the bytes of a team file's image. The type table gives
 * each type its group and order, and the type's offsets place each of its 17 bytes. readLineup
 * checks every place against the image's length, while writeLineup checks the whole span once.
 */
#include "cardsetter/LineupBlock.h"

#include <algorithm>

namespace cardsetter {

// Worked number, with the block at byte 28: "ODI Line-Up 2" bats from 28 + 51 + 1 × 11 = 90 and
// bowls from 28 + 51 + 33 + 1 × 6 = 118.
const std::array<LineupType, 5> lineupTypes = {{
    {"Test Line-Up 1", LineupGroup::Test, 0},
    {"Test Line-Up 2", LineupGroup::Test, 1},
    {"Test Line-Up 3", LineupGroup::Test, 2},
    {"ODI Line-Up 1", LineupGroup::Odi, 0},
    {"ODI Line-Up 2", LineupGroup::Odi, 1},
}};

const LineupType* lineupTypeNamed(const QString& text)
{
    // Compared exactly, letter case included.
    const auto found = std::find_if(lineupTypes.begin(), lineupTypes.end(),
                                    [&text](const LineupType& type) { return text == QLatin1String(type.text); });
    return found == lineupTypes.end() ? nullptr : &*found;
}

StoredLineup readLineup(QByteArrayView image, const LineupType& type)
{
    StoredLineup stored;
    for (int place = 0; place < lineupPlaces; ++place) {
        const qint64 offset = type.placeOffset(place);
        // Each place is checked alone, so a short image still yields the places that lie inside
        // it.
        if (offset < image.size())
            stored[place] = quint8(image[offset]);
    }
    return stored;
}

bool writeLineup(QByteArray& image, const LineupType& type, const Lineup& players)
{
    // The bowling orders lie after the batting orders of their group.
    if (type.bowlingStart() + bowlingPlaces > image.size())
        return false;
    for (int place = 0; place < lineupPlaces; ++place)
        image[type.placeOffset(place)] = char(players[place]);
    return true;
}

} // namespace cardsetter
