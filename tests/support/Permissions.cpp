/*
 * Takes the two file-permission overrides out of the calling thread's effective capabilities with
 * raw capget and capset calls. On destruction it puts back exactly the ones it took. m_dropped
 * records what was removed, so when the thread held neither right, or the constructor failed, the
 * destructor has nothing to restore.
 */
#include "support/Permissions.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {

constexpr unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The calling thread's capabilities; both rights lie in the first of the two words.
struct Capabilities
{
    // Version 3 uses two data words; pid 0 in the header means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    bool read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool write() { return ::syscall(SYS_capset, &header, data) == 0; }
};

} // namespace

PermissionsEnforced::PermissionsEnforced()
{
    Capabilities capabilities;
    if (!capabilities.read()) {
        ADD_FAILURE() << "cannot read the thread's capabilities: " << std::strerror(errno);
        return;
    }
    // Only rights actually held are dropped and remembered, so the destructor never adds one the
    // thread did not have.
    const unsigned held = capabilities.data[0].effective & overrides;
    if (held == 0)
        return;
    capabilities.data[0].effective &= ~held;
    if (!capabilities.write()) {
        ADD_FAILURE() << "cannot give up the rights to pass over file permissions: " << std::strerror(errno);
        return;
    }
    // Set only after capset succeeds, so a failed drop is never undone later.
    m_dropped = held;
}

PermissionsEnforced::~PermissionsEnforced()
{
    if (m_dropped == 0)
        return;
    Capabilities capabilities;
    if (capabilities.read()) {
        capabilities.data[0].effective |= m_dropped;
        if (capabilities.write())
            return;
    }
    ADD_FAILURE() << "cannot take back the rights to pass over file permissions: " << std::strerror(errno);
}

} // namespace testsupport
