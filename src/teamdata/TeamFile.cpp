#include "teamdata/TeamFile.h"

#include "teamdata/TeamFileLayout.h"

namespace teamdata {

bool TeamFile::open(const QString& path)
{
    close();
    m_file.setFileName(path);
    // Unbuffered, so that each byte reaches the file as it is written and a failed write shows at once.
    return m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
}

void TeamFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

QByteArray TeamFile::read(qint64 offset, qint64 length)
{
    if (!m_file.isOpen() || !m_file.seek(offset))
        return {};
    return m_file.read(length);
}

std::optional<quint8> TeamFile::readByte(qint64 offset)
{
    const QByteArray bytes = read(offset, 1);
    if (bytes.size() != 1)
        return std::nullopt;
    return quint8(bytes[0]);
}

bool TeamFile::writeByte(qint64 offset, quint8 value)
{
    const char byte = char(value);
    return m_file.isOpen() && m_file.seek(offset) && m_file.write(&byte, 1) == 1;
}

bool TeamFile::flush()
{
    return m_file.isOpen() && m_file.flush();
}

QByteArray TeamFile::record(int player)
{
    return read(recordOffset(player), recordSize);
}

QString TeamFile::playerName(int player)
{
    return decodeName(read(recordOffset(player), nameLength));
}

} // namespace teamdata
