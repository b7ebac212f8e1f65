/*
 * Declares the check that a folder holds a file of exactly the given name, letter case included.
 */
#pragma once

#include <QString>

namespace platform {

bool isPresentExactly(const QString& folder, const QString& name);

} // namespace platform
