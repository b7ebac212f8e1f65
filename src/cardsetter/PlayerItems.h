#pragma once

#include <QByteArrayView>
#include <QStringList>

// How the squad's players stand in the editor's place lists.
namespace cardsetter {

// The shown name is taken from a window of 20 bytes at the start of the record, wider than the
// 15-byte name: a figure stored after the name whose value is a letter's code shows as one more
// letter. The game's players know their squads' names this way.
constexpr int shownNameWindow = 20;

// One item per record that lies wholly inside `image`, in record order, stopping at the first that
// does not; item k - 1 is record k. An item is "<k>", six blanks for players 1 to 9 and four for 10
// to 20, then the letters, blanks and full stops of the name window in order.
QStringList playerItems(QByteArrayView image);

} // namespace cardsetter
