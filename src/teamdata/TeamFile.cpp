#include "teamdata/TeamFile.h"

#include "teamdata/TeamFileLayout.h"

namespace teamdata {

QByteArray TeamFile::record(int player)
{
    return read(recordOffset(player), recordSize);
}

QString TeamFile::playerName(int player)
{
    return decodeName(read(recordOffset(player), nameLength));
}

} // namespace teamdata
