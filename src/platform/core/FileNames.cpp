/*
 * Resolves paths on case-sensitive file systems. Backslashes become slashes and the path is
 * cleaned, then each component is matched against its folder's listing without regard to case.
 * findCaseInsensitive walks the components from the root, a drive letter or the current folder,
 * and pathInFolder and gameFilePath build a path and hand it to it. The remaining functions only
 * convert separators or encodings.
 */
#include "platform/core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

QString withForwardSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString join(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString matchInFolder(const QString& folder, const QString& name)
{
    const QString exact = join(folder, name);
    // Tries the exact spelling first, which needs no listing.
    if (QFileInfo::exists(exact))
        return exact;
    // An empty folder stands for the current one, for relative paths.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // When several entries differ only in case, the first in the listing wins.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return join(folder, entry);
    }
    return {};
}

} // namespace

QString findCaseInsensitive(const QString& path)
{
    const QString cleaned = QDir::cleanPath(withForwardSlashes(path));
    // An existing path needs no search.
    if (cleaned.isEmpty() || QFileInfo::exists(cleaned))
        return cleaned;

    QStringList parts = cleaned.split(QLatin1Char('/'));
    QString found;
    if (cleaned.startsWith(QLatin1Char('/'))) {
        found = QStringLiteral("/");
        parts.removeFirst();
    } else if (parts.first().endsWith(QLatin1Char(':'))) {
        // "C:" becomes "C:/", so the next match looks in the drive's root.
        found = parts.takeFirst() + QLatin1Char('/'); // a drive letter
    }

    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        const QString match = matchInFolder(found, parts[i]);
        // For "/games/Data/New/x.ini" with "Data" found as "data" but no "New", the result is
        // "/games/data/New/x.ini".
        if (match.isEmpty()) {
            QString rest = found;
            for (qsizetype j = i; j < parts.size(); ++j)
                rest = join(rest, parts[j]);
            return rest;
        }
        found = match;
    }
    return found;
}

QString pathInFolder(const QString& folder, const QString& name)
{
    return findCaseInsensitive(join(withForwardSlashes(folder), name));
}

QString gameFilePath(const QString& gameFolder, const QString& relative)
{
    // The stored folder is followed directly by the relative path, as the game's own tools do;
    // a doubled separator after a drive root is harmless.
    return findCaseInsensitive(withForwardSlashes(gameFolder) + withForwardSlashes(relative));
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString pathFromBytes(const QByteArray& bytes)
{
    return QFile::decodeName(bytes);
}

QByteArray pathToBytes(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace platform
