// libFuzzer entry: the RAR header walk over any bytes, from the signature ArchiveFormat finds to its end or
// its first failure. Built by fuzz/run only, never by the suite's build.
#include "platform/archive/ArchiveFormat.h"
#include "platform/archive/RarHeaders.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    platform::RarHeaders walk(&buffer, platform::ArchiveFormat::of(&buffer));
    for (;;) {
        platform::RarHeaders::Entry entry;
        bool atEnd = false;
        if (!walk.next(&entry, &atEnd).ok() || atEnd)
            return 0;
    }
}
