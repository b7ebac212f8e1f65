/*
 * Unpacks an archive into a staging folder and moves it into the destination only if unpacking
 * succeeded.
 */
#include "platform/core/ExtractArchive.h"

#include "platform/core/StagingFolder.h"

namespace platform {

Outcome ExtractArchive(const QString& archive, const QString& destination)
{
    StagingFolder staging(destination);
    if (const Outcome unpacked = staging.unpack(archive); !unpacked.ok())
        return unpacked;
    return staging.moveIntoTarget();
}

} // namespace platform
