#pragma once

#include "support/RarEntry.h"

namespace testsupport {

// The size a file header declares: a split file's whole size, this part and the parts before it, and as
// much again after it where it continues.
inline qint64 wholeSize(const RarEntry& entry)
{
    return entry.partsBefore.value_or(QByteArray()).size() + entry.data.size() * (entry.continues ? 2 : 1);
}

// What the checksums a file header stores are of: its own data in a part before the last, the whole file
// otherwise.
inline QByteArray checkedContent(const RarEntry& entry)
{
    return entry.continues ? entry.data : entry.partsBefore.value_or(QByteArray()) + entry.data;
}

} // namespace testsupport
