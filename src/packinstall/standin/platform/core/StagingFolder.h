/*
 * Declares a folder an archive is unpacked into before its files move into the target given at
 * construction.
 */
#pragma once

#include "platform/core/Outcome.h"

namespace platform {

class StagingFolder
{
public:
    explicit StagingFolder(const QString& target);
    Outcome unpack(const QString& archive);
    Outcome moveIntoTarget();
};

} // namespace platform
