#pragma once

#include <QString>

namespace platform {

// Whether `path` names an ordinary file: not a folder and not hidden. Devices, sockets and pipes are
// not files either; Linux has no system attribute to test.
bool isOrdinaryFile(const QString& path);

} // namespace platform
