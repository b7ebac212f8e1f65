#include "platform/archive/ExtractArchive.h"

#include "platform/archive/StagingFolder.h"

namespace platform {

Outcome ExtractArchive(const QString& archive, const QString& destination)
{
    StagingFolder staging(destination);
    if (const Outcome unpacked = staging.unpack(archive); !unpacked.ok())
        return unpacked;
    return staging.moveIntoTarget();
}

} // namespace platform
