#include "support/Widgets.h"

#include <QDir>

namespace testsupport {

void saveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("SUITE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + ".png"));
}

} // namespace testsupport
