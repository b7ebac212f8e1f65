#pragma once

#include <QLatin1StringView>
#include <QtGlobal>

#include <optional>
#include <span>

namespace fixturepad {

// One item of a condition's list and the byte it stands for in a match file.
struct ConditionItem
{
    QLatin1StringView text;
    quint8 code; // what a save writes
    // A second byte that opens as this item; a save then writes `code` in its place.
    std::optional<quint8> alsoOpenedFrom = std::nullopt;
};

// One of the four match conditions: its byte in the match file and its list on the window.
struct ConditionField
{
    qint64 offset;
    int combo; // the list's designer number: Combo<combo>
    int label; // its caption's: Label<label>
    QLatin1StringView caption;
    std::span<const ConditionItem> items;

    // The place in the list of the item a byte opens as; none for a byte that has no item.
    std::optional<int> itemFor(quint8 code) const;
    // The byte that the item at `place` in the list is saved as.
    quint8 codeOf(int place) const { return items[place].code; }
};

// The four conditions in the order the window shows, reads and writes them: pitch type, weather,
// temperature, rain forecast.
std::span<const ConditionField> conditionFields();

// A file shorter than this lacks some of the four condition bytes.
qint64 matchFileMinimumLength();

} // namespace fixturepad
