#pragma once

#include <QString>

namespace platform {

// Whether `folder` holds a file named exactly `name`, letter case included. The installers' own files
// and the game's user.ini count only when spelt as expected ("Config.ini" is not "config.ini", on any
// file system), and a folder of that name never counts.
bool isPresentExactly(const QString& folder, const QString& name);

} // namespace platform
