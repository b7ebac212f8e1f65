// libFuzzer entry: the whole ArchiveReader, libarchive and the header walk together, over any bytes held in
// a file in memory: every entry and all its content read, nothing written. Built by fuzz/run only.
#include "platform/archive/ArchiveReader.h"

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int file = memfd_create("archive", 0);
    if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != ssize_t(size))
        __builtin_trap();
    platform::ArchiveReader reader(QStringLiteral("/proc/self/fd/%1").arg(file));
    if (!reader.open().ok())
        return 0;
    const auto discard = [](const char*, qint64) { return platform::Outcome::success(); };
    for (;;) {
        platform::ArchiveReader::Entry entry;
        bool atEnd = false;
        if (!reader.next(&entry, &atEnd).ok() || atEnd)
            return 0;
        if (!entry.folder && !reader.copyData(discard).ok())
            return 0;
    }
}
