#pragma once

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

} // namespace platform
