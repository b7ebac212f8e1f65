#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace platform {

// A file held open from a load to the saves that follow it, read and written a few bytes at a time
// at their offsets; every other byte keeps its value. It remembers which file it opened, so that a
// save can tell when another program has since replaced or deleted the file at its path: writing on
// would change a file no one will read again.
class InPlaceFile
{
public:
    enum class Missing { Refuse, Create };

    InPlaceFile() = default;
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;

    // Opens `path` for reading and writing; a missing file is created empty only when asked. On
    // failure the object stays closed and errorString() says why.
    bool open(const QString& path, Missing missing = Missing::Refuse);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    QString path() const { return m_file.fileName(); }
    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }
    // The length of the file held open, now.
    qint64 size() const { return m_file.size(); }

    // Whether the file held open is still the one at its path: not deleted, and not replaced by
    // another file (a restore writes a new file and renames it over the old).
    bool isStillAtPath() const;

    // Up to `length` bytes from `offset`; fewer when the file ends first, none on a failed read.
    QByteArray read(qint64 offset, qint64 length);
    std::optional<quint8> readByte(qint64 offset);
    bool write(qint64 offset, QByteArrayView bytes);
    bool writeByte(qint64 offset, quint8 value);

    // Hands everything written to the system and waits until it is on the disk.
    bool flush();

private:
    QFile m_file;
    QString m_error; // what went wrong outside the QFile
};

} // namespace platform
