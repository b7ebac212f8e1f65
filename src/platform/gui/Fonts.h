#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font as a window's design names it ("MS Sans Serif", 9.75 points, bold): the family where this
// system has it, else the family of `base`, at the given size and weight.
QFont designFont(const QFont& base, const QString& family, qreal pointSize, bool bold);

} // namespace platform
