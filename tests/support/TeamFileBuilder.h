#pragma once

#include "support/Printers.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

// Builds a team file in memory. Every byte starts as a recognisable pattern of its offset, so that a
// byte written where it should not be shows; names are "Player <k>" and no player is captain or star.
class TeamFileBuilder
{
public:
    explicit TeamFileBuilder(qint64 length = 1500);

    static quint8 patternByte(qint64 offset);

    TeamFileBuilder& name(int player, const QByteArray& bytes); // padded with 0x00 to 15 bytes
    TeamFileBuilder& byte(int player, int recordByte, quint8 value);
    TeamFileBuilder& bestScore(int player, int recordByte, int value); // low byte first
    TeamFileBuilder& special(int player, quint8 value);
    TeamFileBuilder& at(qint64 offset, quint8 value);

    const QByteArray& bytes() const { return m_bytes; }

    // Writes the file, making its folder; returns the path.
    QString writeTo(const QString& path) const;

private:
    QByteArray m_bytes;
};

// The whole content of a file, or an empty array when it cannot be read.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace testsupport
