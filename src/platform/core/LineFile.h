#pragma once

#include "platform/core/Outcome.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The suite's one-line settings files (config.ini, the installers' preset names): a line of single-byte
// text ended by CR LF, read back as its first line.

// The first line of `bytes`: up to the first CR or LF, or all of it when there is none.
QByteArray firstLine(QByteArrayView bytes);

// The first line of the file at `path` in `line`; nothing when the file does not exist or is empty,
// which is not the same as an empty first line.
Outcome readFirstLine(const QString& path, std::optional<QByteArray>* line);

// Replaces the whole file by `line` and a CR LF, through writeFileReplacing.
Outcome writeLineReplacing(const QString& path, const QByteArray& line);

} // namespace platform
