#include "platform/archive/Crc32.h"

#include <isa-l/crc.h>

namespace platform {

// ISA-L's reflected CRC takes and returns the value as zlib's crc32() does: 0 to start, inverted within.
void Crc32::add(const void* data, std::size_t size)
{
    m_value = crc32_gzip_refl(m_value, static_cast<const unsigned char*>(data), size);
}

} // namespace platform
