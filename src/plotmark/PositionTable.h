#pragma once

#include "platform/gui/Twips.h"

#include <QRect>
#include <QString>

#include <optional>
#include <span>

namespace plotmark {

// A fielding position of the ground: its code, and the top-left corner of its marker in twips from
// the top-left corner of the field view, which is also the top-left pixel of both ground pictures.
struct Position
{
    quint8 code;
    int left;
    int top;

    // The marker's square in pixels: 17 x 17.
    QRect place() const { return platform::twipsRect(left, top, markerSize, markerSize); }

    static constexpr int markerSize = 255; // twips
};

// A field file begins with the codes of fielders 1 to 9, one byte each; nothing else in it is theirs.
constexpr int fielderCount = 9;

// The codes 0x00 to 0x59 have a place on the ground; higher codes are stored all the same.
constexpr int positionCount = 90;

// The 90 positions, by code.
std::span<const Position> positionTable();

// The position of `value`; none for a value that names no place (above 0x59, or below 0).
const Position* findPosition(int value);

// The marker's designer name. Its number is the code's two digits when both are numerals ("Label7",
// "Label13"); a code with a letter digit counts on from 60 ("Label60" is 0x0A, "Label89" is 0x4F).
QString markerName(quint8 code);

// The marker's caption, always two digits: "00", "0A", "59".
QString markerCaption(quint8 code);

// A fielder's code as the user types it: hexadecimal digits in either case, leading zeros allowed,
// nothing else (no sign, no blank); none unless it is 0 to FF.
std::optional<quint8> parsePositionCode(const QString& text);

// A fielder's code as its box shows it: upper case, without leading zeros ("0", "5", "3A").
QString positionCodeText(quint8 code);

} // namespace plotmark
