#pragma once

#include <windows.h>

#include <vector>

namespace lz::ui::win32 {

// Security attributes whose access list grants one user full access and no one
// else any: a pipe or mutex created with them cannot be opened by another
// user, nor read by Everyone as the default descriptor of a pipe allows.
class UserOnlyAccess {
public:
    explicit UserOnlyAccess(const std::vector<BYTE>& userSid);
    UserOnlyAccess(const UserOnlyAccess&) = delete;
    UserOnlyAccess& operator=(const UserOnlyAccess&) = delete;

    // Null when the access list could not be built: callers then create
    // nothing rather than fall back to the default descriptor.
    SECURITY_ATTRIBUTES* attributes() { return ready_ ? &attributes_ : nullptr; }

private:
    std::vector<BYTE> sid_;
    std::vector<BYTE> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool ready_ = false;
};

}  // namespace lz::ui::win32
