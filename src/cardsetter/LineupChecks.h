#pragma once

#include "cardsetter/LineupBlock.h"

#include <QString>
#include <QStringList>

#include <array>

namespace cardsetter {

// The item text of each place, batting places 1 to 11 then bowling places 1 to 6; empty where a place
// holds no player. Equal texts are the same player, since every item starts with its record number.
using PlaceTexts = std::array<QString, lineupPlaces>;

// What refuses a line-up, in the order the user is told: every batting place whose player stands in
// another batting place (so each such pair twice, once from each side), then whether a place is
// empty, then, only when nothing else refused, whether a bowler is missing from the batting order.
// An empty list lets the line-up be saved.
QStringList lineupRefusals(const PlaceTexts& places);

} // namespace cardsetter
