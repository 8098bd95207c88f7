/*
 * Builds the descriptor step by step and sets ready_ last, so a failed step leaves attributes()
 * null. The descriptor points into sid_ and acl_, which must not be resized afterwards.
 */
#include "user_only_access.h"

#include "session_identity.h"

namespace lz::ui::win32 {

UserOnlyAccess::UserOnlyAccess(const std::vector<BYTE>& userSid) : sid_(userSid) {
    if (!isWholeSid(sid_)) return;
    const DWORD sidBytes = GetLengthSid(sid_.data());
    // The ACE's last DWORD is already the SID's start: a 28-byte SID needs 8 + 12 - 4 + 28 = 44
    // bytes.
    acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + sidBytes);
    auto* acl = reinterpret_cast<ACL*>(acl_.data());
    if (!InitializeAcl(acl, DWORD(acl_.size()), ACL_REVISION)) return;
    if (!AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, sid_.data())) return;
    if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION)) return;
    if (!SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE)) return;
    if (!SetSecurityDescriptorOwner(&descriptor_, sid_.data(), FALSE)) return;
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = FALSE;
    ready_ = true;
}

}  // namespace lz::ui::win32
