#pragma once

#include <QString>

namespace platform {

// Copies a file whole over `target` through a temporary file beside it that is renamed over the
// target at the end, so that a failure never leaves half a file. On failure `error` says why.
bool copyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Writes `bytes` as the whole content of `target` the same way.
bool writeFileReplacing(const QString& target, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
