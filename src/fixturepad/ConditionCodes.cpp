/*
 * Holds the four match conditions as tables, each with its byte offset in a match file, the
 * designer numbers of its list and caption, and its items with the byte each is saved as. itemFor
 * maps a byte read from a file to a place in the list, codeOf maps a place back to a byte, and the
 * shortest usable file length follows from the highest offset.
 */
#include "fixturepad/ConditionCodes.h"

#include <algorithm>
#include <array>

namespace fixturepad {

using namespace Qt::StringLiterals;

namespace {

// Dry opens from 5 as well as from 6: itemFor(5) and itemFor(6) both give place 5, and a save
// writes 6.
constexpr ConditionItem pitchTypes[] = {
    {"Damp"_L1, 0}, {"Green"_L1, 1}, {"Normal"_L1, 2}, {"Hard"_L1, 3}, {"Dusty"_L1, 4}, {"Dry"_L1, 6, 5}, {"Wet"_L1, 8},
};

constexpr ConditionItem weathers[] = {
    {"Sunny"_L1, 0}, {"Cloudy"_L1, 1}, {"Overcast"_L1, 2}, {"Grey"_L1, 3}, {"Night"_L1, 4},
};

constexpr ConditionItem temperatures[] = {
    {"Hot"_L1, 0},
    {"Humid"_L1, 1},
    {"Warm"_L1, 2},
    {"Mild"_L1, 4, 3},
};

constexpr ConditionItem rainForecasts[] = {
    {"No Rain"_L1, 0},
    {"Low Chances of Rain"_L1, 1},
    {"Average Chances of Rain"_L1, 2},
    {"High Chances of Rain"_L1, 3},
};

const std::array<ConditionField, 4> fields = {{
    {302, 1, 2, "Pitch Type"_L1, pitchTypes},
    {304, 2, 3, "Weather"_L1, weathers},
    // The players know this caption spelt this way.
    {310, 3, 4, "Temprature"_L1, temperatures},
    {306, 4, 5, "Rain Forecast"_L1, rainForecasts},
}};

} // namespace

std::optional<int> ConditionField::itemFor(quint8 code) const
{
    for (int place = 0; place < int(items.size()); ++place) {
        if (items[place].code == code || items[place].alsoOpenedFrom == code)
            return place;
    }
    return std::nullopt;
}

std::span<const ConditionField> conditionFields()
{
    return fields;
}

qint64 matchFileMinimumLength()
{
    // The offsets are 302, 304, 310 and 306, so the highest is 310 and a file needs at least 311
    // bytes.
    const auto last = std::ranges::max_element(fields, {}, &ConditionField::offset);
    return last->offset + 1;
}

} // namespace fixturepad
