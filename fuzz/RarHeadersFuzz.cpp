// libFuzzer entry: RarHeaders::read over any bytes. Built by fuzz/run only, never by the suite's build.
#include "platform/archive/RarHeaders.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<platform::RarHeaders::Entry> entries;
    (void)platform::RarHeaders::read(&buffer, &entries);
    return 0;
}
