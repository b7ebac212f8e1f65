#pragma once

#include <QString>

namespace platform {

// The running program's title: the caption of every message box shown without a title of its own.
// Set once at the start, before any window exists.
QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace platform
