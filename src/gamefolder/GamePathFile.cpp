/*
 * Reads, writes and removes the path file in a working folder, and each call works out the file's
 * path anew from that folder. Reading takes the whole file and turns its bytes into a path;
 * writing turns the path back into bytes and replaces the file.
 */
#include "gamefolder/GamePathFile.h"

#include "platform/core/FileCopy.h"
#include "platform/core/FileNames.h"

#include <QFile>
#include <QFileInfo>

namespace gamefolder {

GamePathFile::GamePathFile(QString workingFolder)
    : m_workingFolder(std::move(workingFolder))
{
}

QString GamePathFile::path() const
{
    return platform::pathInFolder(m_workingFolder, QStringLiteral("Path1.TXT"));
}

bool GamePathFile::exists() const
{
    return QFileInfo(path()).isFile();
}

std::optional<QString> GamePathFile::read(QString* error) const
{
    const std::optional<QByteArray> bytes = platform::readWholeFile(path(), error);
    if (!bytes)
        return std::nullopt;
    return platform::pathFromBytes(*bytes);
}

QString GamePathFile::unreadableText(const QString& error) const
{
    return QStringLiteral("The game folder cannot be read from %1: %2").arg(platform::shownPath(path()), error);
}

bool GamePathFile::write(const QString& gameFolder, QString* error) const
{
    return platform::writeFileReplacing(path(), platform::pathToBytes(gameFolder), error);
}

bool GamePathFile::remove() const
{
    // A missing file, or a path that is not a regular file, counts as removed without any call to
    // QFile::remove.
    return !exists() || QFile::remove(path());
}

} // namespace gamefolder
