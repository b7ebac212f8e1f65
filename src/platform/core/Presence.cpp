#include "platform/core/Presence.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

bool isPresentExactly(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!QFileInfo(dir.filePath(name)).isFile())
        return false;
    // A file system that ignores case finds "config.ini" as "Config.ini": its listing tells the spelling.
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System).contains(name);
}

} // namespace platform
