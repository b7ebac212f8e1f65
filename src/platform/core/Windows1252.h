#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The game stores its text as Windows-1252 bytes: Latin-1 with printable characters in 0x80-0x9F.
QString fromWindows1252(QByteArrayView bytes);

// One byte per character (code point); a character the code page cannot hold becomes '?'.
QByteArray toWindows1252(const QString& text);

} // namespace platform
