#pragma once

#include <QByteArray>

namespace testsupport {

// The checksums RAR stores, from the libraries the readers use, for writers and expected values.
quint32 crc32Of(const QByteArray& bytes);
QByteArray blake2spOf(const QByteArray& bytes); // 32 bytes

} // namespace testsupport
