/*
 * Builds team-file bytes in memory for the tests and moves files to and from disk. The constructor
 * covers every byte with a pattern, then writes a default name and special attribute into each
 * record that fits the length. All setters share m_bytes through byte() and at(), and each returns
 * the builder for chaining.
 */
#include "support/TeamFileBuilder.h"

#include "teamdata/TeamFileLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

using teamdata::recordOffset;

TeamFileBuilder::TeamFileBuilder(qint64 length)
    : m_bytes(length, '\0')
{
    for (qint64 i = 0; i < length; ++i)
        m_bytes[i] = char(patternByte(i));
    // A record is filled only when it fits whole, so with a short length the records past the end
    // stay bare pattern.
    for (int k = 1; k <= teamdata::playerCount && recordOffset(k) + teamdata::recordSize <= length; ++k) {
        name(k, "Player " + QByteArray::number(k));
        special(k, 0);
    }
}

quint8 TeamFileBuilder::patternByte(qint64 offset)
{
    // Offset 0 gives 11 and offset 1 gives 48. Since 251 is prime and 37 is not a multiple of it,
    // any 251 consecutive offsets give 251 different values.
    return quint8((offset * 37 + 11) % 251);
}

TeamFileBuilder& TeamFileBuilder::name(int player, const QByteArray& bytes)
{
    // A longer name is cut and a shorter one is filled with zero bytes, so the record's name field
    // is always overwritten whole.
    QByteArray padded = bytes.left(teamdata::nameLength);
    padded.append(teamdata::nameLength - padded.size(), '\0');
    m_bytes.replace(recordOffset(player), teamdata::nameLength, padded);
    return *this;
}

TeamFileBuilder& TeamFileBuilder::byte(int player, int recordByte, quint8 value)
{
    return at(recordOffset(player) + recordByte, value);
}

TeamFileBuilder& TeamFileBuilder::bestScore(int player, int recordByte, int value)
{
    // For example, 1001 is stored as 233, then 3.
    byte(player, recordByte, quint8(value % 256));
    return byte(player, recordByte + 1, quint8(value / 256));
}

TeamFileBuilder& TeamFileBuilder::special(int player, quint8 value)
{
    return byte(player, teamdata::specialAttributeByte, value);
}

TeamFileBuilder& TeamFileBuilder::at(qint64 offset, quint8 value)
{
    // The offset must lie inside the array; nothing here grows it.
    m_bytes[offset] = char(value);
    return *this;
}

QString TeamFileBuilder::writeTo(const QString& path) const
{
    writeFile(path, m_bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // qFatal stops the whole test run, not just the current test.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

} // namespace testsupport
