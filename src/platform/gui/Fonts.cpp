/*
 * Copies `base`, takes the named family only when QFontDatabase has it, then sets size and weight.
 */
#include "platform/gui/Fonts.h"

#include <QFontDatabase>

namespace platform {

QFont designFont(const QFont& base, const QString& family, qreal pointSize, bool bold)
{
    QFont font = base;
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
