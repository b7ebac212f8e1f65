/*
 * Keeps the title in a function-local static string that the two functions read and replace.
 */
#include "platform/core/ApplicationTitle.h"

namespace platform {

namespace {
QString& current()
{
    static QString title;
    return title;
}
} // namespace

QString applicationTitle()
{
    return current();
}

void setApplicationTitle(const QString& title)
{
    current() = title;
}

} // namespace platform
