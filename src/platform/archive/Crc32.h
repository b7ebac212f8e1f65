#pragma once

#include <QByteArray>

namespace platform {

// The CRC-32 that RAR and ZIP store (polynomial 0xEDB88320). Continues from `crc`, the CRC of what came
// before, so that content can be checked block by block as it streams.
quint32 crc32(const char* data, qsizetype size, quint32 crc = 0);

inline quint32 crc32(const QByteArray& bytes, quint32 crc = 0)
{
    return crc32(bytes.constData(), bytes.size(), crc);
}

} // namespace platform
