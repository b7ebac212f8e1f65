#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace teamdata {

// A team file held open for reading and writing single bytes in place. It is never created and never
// read or written whole: every byte the suite does not own keeps its value.
class TeamFile
{
public:
    TeamFile() = default;
    TeamFile(const TeamFile&) = delete;
    TeamFile& operator=(const TeamFile&) = delete;

    // Opens an existing file; on failure the object stays closed and errorString() says why.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    QString path() const { return m_file.fileName(); }
    QString errorString() const { return m_file.errorString(); }
    qint64 size() const { return m_file.size(); }

    // Up to `length` bytes from `offset`; fewer when the file ends first, none on a failed read.
    QByteArray read(qint64 offset, qint64 length);
    std::optional<quint8> readByte(qint64 offset);
    bool writeByte(qint64 offset, quint8 value);

    // Hands what was written to the operating system.
    bool flush();

    // Record `player`'s 64 bytes, and its name as shown (up to the first 0x00).
    QByteArray record(int player);
    QString playerName(int player);

private:
    QFile m_file;
};

} // namespace teamdata
