#pragma once

#include <QString>

namespace platform {

// The game's files keep their Windows spelling, but a game folder copied from Windows or living in
// a Wine prefix may spell them in any case. These look a name up without regard to letter case,
// one path component at a time.

// The path as it is spelt on disk. Where a component has no match, the part found so far is
// followed by the rest as given, so that the result names where a new file would go.
QString findCaseInsensitive(const QString& path);

// `name` inside `folder`, matched without regard to case.
QString pathInFolder(const QString& folder, const QString& name);

// A game folder as stored (any separator) followed by a path below it such as "\data\db\AUS.ctm".
QString gameFilePath(const QString& gameFolder, const QString& relative);

// A path as the platform writes it, for messages ("C:\\Games\\..." on Windows).
QString shownPath(const QString& path);

// Paths stored in the suite's small text files are bytes in the platform's 8-bit file-name encoding.
QString pathFromBytes(const QByteArray& bytes);
QByteArray pathToBytes(const QString& path);

} // namespace platform
