#pragma once

#include <QString>

class QFileDevice;

namespace platform {

// Hands what `file` has buffered to the system and waits until it is on the disk. A full disk or a
// failing drive often shows only here; on failure `error` says why.
bool syncToDisk(QFileDevice& file, QString* error);

} // namespace platform
