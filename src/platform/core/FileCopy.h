#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The whole content of the file at `path`; nothing, with `error` saying why, when it cannot be opened or
// read to its end. A pipe would wait for a writer: callers that may meet one look first.
std::optional<QByteArray> readWholeFile(const QString& path, QString* error = nullptr);

// Copies a file whole over `target` through a temporary file beside it that is renamed over the
// target only once every byte is on the disk, so that a failure leaves the target as it was. Only a
// file is copied, or the file a link leads to: a folder, a device or a pipe is refused unopened. On
// failure `error` says why.
bool copyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Writes `bytes` as the whole content of `target` the same way.
bool writeFileReplacing(const QString& target, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
