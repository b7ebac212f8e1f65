/*
 * Reads and writes the one-line files. readFirstLine loads the whole file and keeps the text
 * before the first CR or LF. writeLineReplacing appends CR LF and writes through
 * writeFileReplacing.
 */
#include "platform/core/LineFile.h"

#include "platform/core/FileCopy.h"

#include <QFileInfo>

namespace platform {

QByteArray firstLine(QByteArrayView bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return bytes.first(end).toByteArray();
}

Outcome readFirstLine(const QString& path, std::optional<QByteArray>* line)
{
    line->reset();
    const QFileInfo info(path);
    // A dangling link counts as present, so reading it reports its failure.
    if (!info.exists() && !info.isSymLink())
        return Outcome::success();
    if (info.isDir())
        return Outcome::failure(QStringLiteral("It is a folder, not a file."));
    QString error;
    const std::optional<QByteArray> bytes = readWholeFile(path, &error);
    if (!bytes)
        return Outcome::failure(error);
    // An empty file leaves `line` empty.
    if (!bytes->isEmpty())
        *line = firstLine(*bytes);
    return Outcome::success();
}

Outcome writeLineReplacing(const QString& path, const QByteArray& line)
{
    QString error;
    if (!writeFileReplacing(path, line + "\r\n", &error))
        return Outcome::failure(error);
    return Outcome::success();
}

} // namespace platform
