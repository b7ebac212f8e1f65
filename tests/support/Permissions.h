#pragma once

namespace testsupport {

// For its life, file permissions bind the test as they bind a user: root is refused a file it may not
// write and a folder it may not write into. It takes the rights to pass over permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) out of the calling thread's effective set and gives them back
// at the end. Capabilities are held per thread; the code under test runs in the test's own. For a user
// who holds neither right it changes nothing.
class PermissionsEnforced
{
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    unsigned m_dropped = 0;
};

} // namespace testsupport
