#include "cardsetter/PlayerItems.h"

#include "teamdata/TeamFileLayout.h"

#include <QString>

#include <algorithm>

namespace cardsetter {

namespace {

bool shows(char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == ' ' || byte == '.';
}

QString shownName(QByteArrayView record)
{
    QString name;
    for (const char byte : record.first(std::min<qsizetype>(record.size(), shownNameWindow))) {
        if (shows(byte))
            name += QLatin1Char(byte);
    }
    return name;
}

// The numbers 1 to 9 line up with the names after them and 10 to 20 do not, as the game's players
// have always seen them.
QString playerItem(int player, QByteArrayView record)
{
    const int blanks = player < 10 ? 6 : 4;
    return QString::number(player) + QString(blanks, QLatin1Char(' ')) + shownName(record);
}

} // namespace

QStringList playerItems(QByteArrayView image)
{
    QStringList items;
    for (int k = 1; k <= teamdata::playerCount; ++k) {
        const qint64 start = teamdata::recordOffset(k);
        if (start + teamdata::recordSize > image.size())
            break;
        items.append(playerItem(k, image.sliced(start, teamdata::recordSize)));
    }
    return items;
}

} // namespace cardsetter
