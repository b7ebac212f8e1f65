#pragma once

#include <QtGlobal>

#include <cstddef>

namespace platform {

// The CRC-32 that RAR, ZIP and gzip store (reflected, polynomial 0xEDB88320), kept up to date block by
// block as content is read. It runs on the CPU's carry-less multiply where there is one (ISA-L), several
// times as fast as zlib, since it is a second pass over every stored byte.
class Crc32
{
public:
    // An empty block, `data` null or not, leaves the value as it was.
    void add(const void* data, std::size_t size);
    quint32 value() const { return m_value; }

private:
    quint32 m_value = 0;
};

} // namespace platform
