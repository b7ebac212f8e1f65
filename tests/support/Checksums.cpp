/*
 * Computes CRC-32 with zlib and unkeyed 32-byte BLAKE2sp with the blake2 library, each over a
 * whole byte array.
 */
#include "support/Checksums.h"

#include <blake2.h>
#include <zlib.h>

namespace testsupport {

quint32 crc32Of(const QByteArray& bytes)
{
    return quint32(::crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

QByteArray blake2spOf(const QByteArray& bytes)
{
    QByteArray hash(32, '\0');
    blake2sp(reinterpret_cast<uint8_t*>(hash.data()), bytes.constData(), nullptr, size_t(hash.size()),
             size_t(bytes.size()), 0);
    return hash;
}

} // namespace testsupport
