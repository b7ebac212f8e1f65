/*
 * gtest finds these PrintTo overloads and uses them to show Qt strings and byte arrays in failure
 * messages.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failure output for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Prints the size and at most 64 bytes as hex, e.g. "3 bytes: 61 62 63".
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.size() << " bytes: " << bytes.left(64).toHex(' ').toStdString() << (bytes.size() > 64 ? " ..." : "");
}
