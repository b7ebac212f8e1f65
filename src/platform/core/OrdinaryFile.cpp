/*
 * Asks QFileInfo whether the path is a file and whether it is hidden.
 */
#include "platform/core/OrdinaryFile.h"

#include <QFileInfo>

namespace platform {

bool isOrdinaryFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

} // namespace platform
