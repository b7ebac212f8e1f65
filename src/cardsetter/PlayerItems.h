#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// How the squad's players stand in the editor's place lists.
namespace cardsetter {

// The shown name is taken from a window of 20 bytes at the start of the record, wider than the
// 15-byte name: a figure stored after the name whose value is a letter's code shows as one more
// letter. The game's players know their squads' names this way.
constexpr int shownNameWindow = 20;

// The name's letters, blanks and full stops, in order; every other byte is dropped.
QString shownName(QByteArrayView record);

// "<k>" then six blanks for players 1 to 9, four for 10 to 20, then the shown name: the items line up
// in a column for the players 1 to 9 only, as the game's players have always seen them.
QString playerItem(int player, QByteArrayView record);

// The items of the records that lie wholly inside `image`, in record order, stopping at the first that
// does not; item k - 1 is record k.
QStringList playerItems(QByteArrayView image);

} // namespace cardsetter
