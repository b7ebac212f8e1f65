#include "platform/archive/FolderCopy.h"

#include "platform/archive/StagingFolder.h"

namespace platform {

Outcome copyFolderContents(const QString& source, const QString& target)
{
    StagingFolder staging(target);
    if (const Outcome copied = staging.copyFrom(source); !copied.ok())
        return copied;
    return staging.moveIntoTarget();
}

} // namespace platform
