#include "platform/archive/Utf8Names.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <locale.h>
#endif

namespace platform {

#ifdef Q_OS_WIN
// libarchive hands names over as wide strings here, in no locale's character set.
Utf8Names::Utf8Names() = default;
Utf8Names::~Utf8Names() = default;
#else
namespace {

locale_t utf8Locale()
{
    // Made once and kept: threads may use it at any time.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return utf8;
}

} // namespace

Utf8Names::Utf8Names()
{
    if (const locale_t utf8 = utf8Locale())
        m_previous = uselocale(utf8);
}

Utf8Names::~Utf8Names()
{
    if (m_previous)
        uselocale(static_cast<locale_t>(m_previous));
}
#endif

} // namespace platform
