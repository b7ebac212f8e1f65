#pragma once

#include <QtGlobal>

#include <iterator>

namespace cardsettertest {

// The five line-up types as the type list names them, and where a team file stores each: batting
// places 1 to 11 from `batting` on, bowling places 1 to 6 from `bowling` on.
struct StoredType
{
    const char* text;
    qint64 batting;
    qint64 bowling;
};
inline constexpr StoredType storedTypes[] = {
    {"Test Line-Up 1", 28, 61}, {"Test Line-Up 2", 39, 67}, {"Test Line-Up 3", 50, 73},
    {"ODI Line-Up 1", 79, 112}, {"ODI Line-Up 2", 90, 118},
};
inline constexpr int typeCount = int(std::size(storedTypes));

// The byte of type `type`'s place 0 to 16: batting places 1 to 11, then bowling places 1 to 6.
constexpr qint64 placeByte(int type, int place)
{
    return place < 11 ? storedTypes[type].batting + place : storedTypes[type].bowling + place - 11;
}

} // namespace cardsettertest
