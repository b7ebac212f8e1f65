/*
 * Reads records and names from the open team file and words the user messages for a file that is
 * too short or was replaced. readPlayer combines these checks into what the editor gets for a
 * clicked name.
 */
#include "teamdata/TeamFile.h"

#include "platform/core/FileNames.h"

namespace teamdata {

QByteArray TeamFile::record(int player)
{
    // Gives fewer than recordSize bytes when the file ends early or the read fails, which
    // readPlayer detects by comparing the size.
    return read(recordOffset(player), recordSize);
}

QString TeamFile::playerName(int player)
{
    return decodeName(read(recordOffset(player), nameLength));
}

std::optional<QString> shortFileProblem(const QString& named, qint64 size)
{
    if (size >= minimumFileLength)
        return std::nullopt;
    // For example, a 1000-byte file gives "... holds 1000 bytes; a team file holds at least
    // 1410.", and a size of 1 takes "byte".
    return QStringLiteral("%1 holds %2 %3; a team file holds at least %4.")
        .arg(named)
        .arg(size)
        .arg(size == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"))
        .arg(minimumFileLength);
}

std::optional<QString> TeamFile::lengthProblem() const
{
    return shortFileProblem(QStringLiteral("The team file ") + platform::shownPath(path()), size());
}

std::optional<QString> TeamFile::replacedProblem() const
{
    if (isStillAtPath())
        return std::nullopt;
    return QStringLiteral("The team file %1 was replaced or removed since the squad was loaded; nothing was read "
                          "from it or written to it. Please pick the squad again from the Teams menu.")
        .arg(platform::shownPath(path()));
}

PlayerRead readPlayer(TeamFile& file, int player)
{
    // This check comes first, so nothing is read from a file that is no longer the loaded squad's.
    if (const auto problem = file.replacedProblem())
        return {PlayerRead::Outcome::FileReplaced, {}, *problem};
    const QByteArray record = file.record(player);
    if (record.size() == recordSize)
        return {PlayerRead::Outcome::Read, decodePlayerFields(record, player), {}};
    // Cut short since the load, or a failing drive: shown as zeros, a save would write them back.
    const std::optional<QString> tooShort = file.lengthProblem();
    // lengthProblem tells a file cut short apart from a failed read, and a failed read is reported
    // with the file's error string.
    const QString message = tooShort ? *tooShort + QStringLiteral(" Player %1 cannot be shown.").arg(player)
                                     : QStringLiteral("Player %1 cannot be read from the team file %2: %3.")
                                           .arg(player)
                                           .arg(platform::shownPath(file.path()), file.errorString());
    return {PlayerRead::Outcome::Failed, {}, message};
}

} // namespace teamdata
