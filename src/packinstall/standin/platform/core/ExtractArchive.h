/*
 * Declares the unpacking of an archive into a destination folder, reported through an Outcome.
 */
#pragma once

#include "platform/core/Outcome.h"

namespace platform {

Outcome ExtractArchive(const QString& archive, const QString& destination);

} // namespace platform
