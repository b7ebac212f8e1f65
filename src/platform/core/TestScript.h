#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// A stand-in's test mode: while an object of the derived type lives, the stand-in answers from it
// instead of the system. One at a time.
template <typename Derived> class TestScript
{
public:
    TestScript(const TestScript&) = delete;
    TestScript& operator=(const TestScript&) = delete;

    static Derived* active() { return s_active; }

protected:
    TestScript()
    {
        Q_ASSERT(!s_active);
        s_active = static_cast<Derived*>(this);
    }
    ~TestScript() { s_active = nullptr; }

private:
    static inline Derived* s_active = nullptr;
};

// Under a test runner, a stand-in asked for the real thing without a script (a message box to wait on,
// a file dialog, a program to start) calls this handler instead, which fails the test with `what`; the
// stand-in then answers as a cancelled or refused request would.
using UnscriptedUseHandler = void (*)(const QString& standIn, const QString& what);
void setUnscriptedUseHandler(UnscriptedUseHandler handler);

// True, after reporting, when a handler is set; false when the real thing may be done.
bool reportUnscriptedUse(const QString& standIn, const QString& what);

} // namespace platform
