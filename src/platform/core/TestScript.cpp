/*
 * Keeps one process-wide handler. Reporting calls it when set and tells callers whether to refuse
 * the real action.
 */
#include "platform/core/TestScript.h"

namespace platform {

namespace {
UnscriptedUseHandler unscriptedUse = nullptr;
}

void setUnscriptedUseHandler(UnscriptedUseHandler handler)
{
    unscriptedUse = handler;
}

bool reportUnscriptedUse(const QString& standIn, const QString& what)
{
    if (!unscriptedUse)
        return false;
    unscriptedUse(standIn, what);
    return true;
}

} // namespace platform
