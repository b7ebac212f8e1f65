#pragma once

#include "platform/core/InPlaceFile.h"
#include "teamdata/TeamFileLayout.h"

#include <QByteArray>
#include <QString>

#include <optional>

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

    // Why the file cannot hold a squad, or nothing: it is shorter than the 20 records. A file cut short
    // after the load must not be written either, as a write past its end would fill the gap with zeros.
    std::optional<QString> lengthProblem() const;

    // Why the file held open may no longer be read or written as the loaded squad, or nothing:
    // another program (Backfill's restore, a whole-file save) replaced it or deleted it since the load.
    std::optional<QString> replacedProblem() const;
};

// Why a file of `size` bytes cannot be a team file, or nothing: it is shorter than the 20 records. `named`
// begins the sentence and names the file for the user ("The backup /home/ann/6.ctm").
std::optional<QString> shortFileProblem(const QString& named, qint64 size);

// A clicked player's record as the editor shows it, or why it cannot be shown.
struct PlayerRead
{
    enum class Outcome {
        Read,
        FileReplaced, // the squad must be picked again: replacedProblem()
        Failed,       // the record cannot be read whole; nothing to show
    };
    Outcome outcome = Outcome::Read;
    PlayerFields fields;
    QString message; // for the user, when not read
};

PlayerRead readPlayer(TeamFile& file, int player);

} // namespace teamdata
