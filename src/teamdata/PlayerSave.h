#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace teamdata {

class TeamFile;

// What the main window's editor holds when " Update Currently Selected Player" is pressed.
struct PlayerEdits
{
    int player = 0;                   // 1 to 20; 0 while no name has been clicked since start
    bool pickedInLoadedSquad = false; // player was clicked after the squad now loaded was loaded
    std::array<QString, 10> numbers;  // Text1 to Text10, as typed
    std::array<int, 11> lists{};      // Combo1 to Combo11, the chosen position or -1
    QString name;                     // Text11
};

extern const QString captainLimitMessage;
extern const QString starLimitMessage;

// A decimal whole number 0 to maximum, blanks around it allowed; nothing else.
std::optional<int> parseWholeNumber(const QString& text, int maximum);

// The message naming the first field the save cannot store, or nothing when all are valid.
std::optional<QString> invalidEditMessage(const PlayerEdits& edits);

struct SaveResult
{
    enum class Outcome {
        NothingSelected, // player 0: nothing written, nothing shown
        Refused,         // invalid input: nothing written, one message shown
        Saved,
        Failed,       // a read or write of the team file failed: reported, the save stopped there
        FileReplaced, // the file held open is no longer the one at its path: nothing written, reported
    };
    Outcome outcome = Outcome::NothingSelected;
    bool specialAttributeWritten = false;
    QString storedName; // the name as read back from the file, for the name list
    // For the user, in order: the captain or star limit a save broke (it went on without the special
    // attribute), why a save was refused, why it failed.
    QStringList messages;
};

// Saves the selected player into the open team file: the captain and star check (and byte 40 when
// the squad keeps at most one captain and two star players), the 22 field bytes, then the name, each
// a single byte at its offset. Every value is validated, and the file checked to be still the one at
// its path and long enough for the squad, before the first byte is written.
SaveResult savePlayer(TeamFile& file, const PlayerEdits& edits);

} // namespace teamdata
