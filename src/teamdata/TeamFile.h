#pragma once

#include "platform/core/InPlaceFile.h"

#include <QByteArray>
#include <QString>

namespace teamdata {

// A team file held open for reading and writing single bytes in place. It is never created and never
// read or written whole: every byte the suite does not own keeps its value.
class TeamFile : public platform::InPlaceFile
{
public:
    // Opens an existing file; on failure the object stays closed and errorString() says why.
    bool open(const QString& path) { return InPlaceFile::open(path, Missing::Refuse); }

    // Record `player`'s 64 bytes, and its name as shown (up to the first 0x00).
    QByteArray record(int player);
    QString playerName(int player);
};

} // namespace teamdata
