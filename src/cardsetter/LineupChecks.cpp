#include "cardsetter/LineupChecks.h"

#include <algorithm>

namespace cardsetter {

// The messages are worded and spaced as the game's players know them.
QStringList lineupRefusals(const PlaceTexts& places)
{
    QStringList refusals;
    for (int i = 0; i < battingPlaces; ++i) {
        for (int j = 0; j < battingPlaces; ++j) {
            if (j != i && !places[i].isEmpty() && places[i] == places[j])
                refusals.append(places[i] + QStringLiteral(" already selected !!"));
        }
    }

    if (std::any_of(places.begin(), places.end(), [](const QString& place) { return place.isEmpty(); }))
        refusals.append(QStringLiteral("Select All Players !!"));

    if (refusals.isEmpty()) {
        // With no player twice in the batting order, each bowling place matches at most one batting
        // place: six matches mean every bowler bats. One player may bowl in several places.
        int matches = 0;
        for (int b = battingPlaces; b < lineupPlaces; ++b) {
            for (int i = 0; i < battingPlaces; ++i) {
                if (!places[b].isEmpty() && places[b] == places[i])
                    ++matches;
            }
        }
        if (matches < bowlingPlaces)
            refusals.append(QStringLiteral("Bowler not in lineup !!"));
    }
    return refusals;
}

} // namespace cardsetter
