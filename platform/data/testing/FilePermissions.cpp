/*
 * Drops, for the calling thread, the effective capabilities that let a process bypass file
 * permission bits, and puts the saved effective set back on destruction, but only if the drop
 * actually took place.
 */
#include "FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace talvex::data::testing {

namespace {

// The capabilities that let root write or enter what the permission bits forbid.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Reads the calling thread's capability sets when set is false, or writes them when it is true,
// using the raw syscalls with the version 3 layout; pid 0 names the caller.
bool capabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

FilePermissionsApply::FilePermissionsApply()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (!capabilities(data, false)) return;
    savedEffective_ = data[0].effective;
    // None of the override bits is held, so there is nothing to drop; changed_ stays false and the
    // destructor does nothing.
    if ((savedEffective_ & kOverrides) == 0) return;
    data[0].effective &= ~kOverrides;
    changed_ = capabilities(data, true);
}

FilePermissionsApply::~FilePermissionsApply()
{
    if (!changed_) return;
    // Reads the sets again so that permitted and inheritable are written back as they are now;
    // only effective word 0 is replaced.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (!capabilities(data, false)) return;
    data[0].effective = savedEffective_;
    capabilities(data, true);
}

}  // namespace talvex::data::testing
