/*
 * Checks what the editor holds and writes one player's record into the open team file a byte at a
 * time. savePlayer runs the file checks and invalidEditMessage before any write. It then uses
 * countSquad to decide whether the special attribute byte may be written, writes the number
 * fields, the lists and the name, flushes, and reads the name back. Each write failure goes
 * through failed, which keeps the messages gathered so far and adds the file's error.
 */
#include "teamdata/PlayerSave.h"

#include "platform/core/FileNames.h"

#include "teamdata/TeamFile.h"
#include "teamdata/TeamFileLayout.h"

namespace teamdata {

// "Choosen" and the trailing blank are kept: the players know these messages this way.
const QString captainLimitMessage = QStringLiteral(
    "You Have Choosen More Than One Player as a Captain from Special Attribute, You Can only have one player "
    "as a Captain");
const QString starLimitMessage = QStringLiteral(
    "You Have Choosen More Than Two Player as a Star Player from Special Attribute, You Can only have Two "
    "players as Star Players ");

// Digits are read one at a time, and parsing stops as soon as the value passes maximum, so a long
// run of digits cannot overflow int. With maximum 255, "256" is refused at 256 and "0255" gives
// 255; signs and inner blanks are refused.
std::optional<int> parseWholeNumber(const QString& text, int maximum)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > maximum)
            return std::nullopt;
    }
    return value;
}

std::optional<QString> invalidEditMessage(const PlayerEdits& edits)
{
    if (!edits.pickedInLoadedSquad)
        return QStringLiteral("Click a player's name in the list before you update the player.");
    for (int box = 1; box <= 10; ++box) {
        const NumberField& field = numberField(box);
        if (!parseWholeNumber(edits.numbers[box - 1], field.maximum()))
            return QStringLiteral("%1 must be a whole number from 0 to %2.")
                .arg(QLatin1String(field.caption))
                .arg(field.maximum());
    }
    // The lists are checked in listWindowOrder, so among the lists the message names the topmost
    // bad one.
    for (int combo : listWindowOrder) {
        const AttributeList& list = attributeList(combo);
        const int position = edits.lists[combo - 1];
        // A position of -1, meaning nothing is chosen, fails here just as a position past the
        // list's end does.
        if (position < 0 || position >= list.items.size())
            return QStringLiteral("Choose an item in the %1 list.").arg(QLatin1String(list.caption));
    }
    return std::nullopt;
}

namespace {

// Counts the squad's captains and star players as they would stand after the save: the selected
// player by the new choice, the other 19 by their stored byte (any value but 1 or 2 is neither).
struct SquadCount
{
    int captains = 0;
    int stars = 0;
};

std::optional<SquadCount> countSquad(TeamFile& file, int player, int newSpecial)
{
    SquadCount count;
    // For example, choosing Captain for player 3 while player 7 stores 1 gives two captains. A
    // read failure on any other record abandons the count.
    for (int k = 1; k <= playerCount; ++k) {
        int value = newSpecial;
        if (k != player) {
            const auto stored = file.readByte(recordOffset(k) + specialAttributeByte);
            if (!stored)
                return std::nullopt;
            value = *stored;
        }
        count.captains += value == Captain;
        count.stars += value == StarPlayer;
    }
    return count;
}

// Bytes written before the failing step stay written. An earlier limit message and
// specialAttributeWritten are kept in the result.
SaveResult failed(TeamFile& file, SaveResult result)
{
    result.outcome = SaveResult::Outcome::Failed;
    result.messages.append(QStringLiteral("The player could not be saved to %1: %2.")
                               .arg(platform::shownPath(file.path()), file.errorString()));
    return result;
}

} // namespace

SaveResult savePlayer(TeamFile& file, const PlayerEdits& edits)
{
    if (edits.player < 1 || edits.player > playerCount)
        return {};
    if (const auto problem = file.replacedProblem())
        return {SaveResult::Outcome::FileReplaced, false, {}, {*problem}};
    if (const auto problem = file.lengthProblem())
        return {SaveResult::Outcome::Failed, false, {}, {*problem + QStringLiteral(" The player was not saved.")}};
    if (const auto message = invalidEditMessage(edits))
        return {SaveResult::Outcome::Refused, false, {}, {*message}};

    const int k = edits.player;
    const qint64 base = recordOffset(k);
    SaveResult result{SaveResult::Outcome::Saved, false, {}, {}};

    const int special = edits.lists[specialAttributeCombo - 1];
    const auto count = countSquad(file, k, special);
    if (!count)
        return failed(file, result);
    // At most one limit message is given, and the captain check comes first. Either way the
    // special byte keeps its stored value while the rest of the record is still saved.
    if (count->captains > 1) {
        result.messages.append(captainLimitMessage);
    } else if (count->stars > 2) {
        result.messages.append(starLimitMessage);
    } else {
        if (!file.writeByte(base + specialAttributeByte, quint8(special)))
            return failed(file, result);
        result.specialAttributeWritten = true;
    }

    for (const NumberField& field : numberFields) {
        // invalidEditMessage has already accepted every box, so the parse yields a value here.
        const int value = *parseWholeNumber(edits.numbers[field.box - 1], field.maximum());
        const qint64 offset = base + field.byteFor(k);
        // The low byte comes first: a best score of 300 is written as 44 and then 1, while a plain
        // number up to 255 is its own byte.
        if (!file.writeByte(offset, quint8(value % 256)))
            return failed(file, result);
        if (field.kind == FieldKind::BestScore && !file.writeByte(offset + 1, quint8(value / 256)))
            return failed(file, result);
    }
    for (int combo : listWriteOrder) {
        if (!file.writeByte(base + attributeList(combo).recordByte, quint8(edits.lists[combo - 1])))
            return failed(file, result);
    }

    // encodeName returns exactly nameLength bytes, so name[i] stays in range. The name is written
    // after every field.
    const QByteArray name = encodeName(edits.name);
    for (int i = 0; i < nameLength; ++i) {
        if (!file.writeByte(base + i, quint8(name[i])))
            return failed(file, result);
    }
    if (!file.flush())
        return failed(file, result);

    // Reading the name back after the flush makes the name list show what the file now holds, cut
    // to 15 bytes.
    const QByteArray stored = file.read(base, nameLength);
    if (stored.size() != nameLength)
        return failed(file, result);
    result.storedName = decodeName(stored);
    return result;
}

} // namespace teamdata
