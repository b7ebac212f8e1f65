/*
 * Finds a RAR archive in a file and the offset where it starts. A plain RAR 4 or RAR 5 file is
 * matched at its very start. A file that begins as a Windows or ELF executable is searched at
 * 16-byte steps within the reach each format allows. Anything else gives the default, empty
 * result.
 */
#include "platform/archive/ArchiveFormat.h"

#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>

namespace platform {

namespace {

const QByteArrayView rar4Signature("Rar!\x1A\x07\x00", 7);
const QByteArrayView rar5Signature("Rar!\x1A\x07\x01\x00", 8);

// How far into a program libarchive's readers look, at 16-byte steps, for a signature with at least one
// byte after it.
constexpr qint64 rar4Reach = 128 * 1024;
constexpr qint64 rar5Reach = 512 * 1024;
constexpr qint64 step = 16;

} // namespace

ArchiveFormat ArchiveFormat::of(QIODevice* file)
{
    // The search always starts at the first byte; a device that cannot seek gives no format.
    if (!file->seek(0))
        return {};
    // Reads the reach plus one signature length, so a signature starting just inside the reach is
    // read whole; a shorter file is read whole.
    const QByteArray start = file->read(std::min(file->size(), rar5Reach + rar5Signature.size()));
    if (start.startsWith(rar4Signature))
        return {Rar4, 0};
    if (start.startsWith(rar5Signature))
        return {Rar5, 0};
    // Only executables are searched past offset 0.
    if (!start.startsWith("MZ")
        && !start.startsWith("\x7F"
                             "ELF"))
        return {};
    const QByteArrayView bytes(start);
    // Offsets run 0, 16, 32 and on below 512 KiB, but RAR 4 counts only below 128 KiB: at offset
    // 131072 a RAR 5 signature is found and a RAR 4 one is not.
    for (qint64 at = 0; at < rar5Reach; at += step) {
        // Past the end the slice is empty, so both size checks fail and the loop runs on without a
        // match.
        const QByteArrayView here = bytes.sliced(std::min(at, bytes.size()));
        if (at < rar4Reach && here.size() > rar4Signature.size() && here.startsWith(rar4Signature))
            return {Rar4, at};
        if (here.size() > rar5Signature.size() && here.startsWith(rar5Signature))
            return {Rar5, at};
    }
    return {};
}

} // namespace platform
