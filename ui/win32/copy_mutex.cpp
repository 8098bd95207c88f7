#include "copy_mutex.h"

#include "user_only_access.h"

namespace lz::ui::win32 {

CopyMutex::CopyMutex(const SessionIdentity& identity) {
    UserOnlyAccess access(identity.userSid);
    if (access.attributes())
        mutex_ = CreateMutexW(access.attributes(), FALSE, copyMutexName(identity).c_str());
}

CopyMutex::~CopyMutex() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
}

bool CopyMutex::acquire() {
    if (held_) return true;
    if (!mutex_) return false;
    // WAIT_ABANDONED: the copy that held it ended without letting go; the
    // name is this process's now all the same.
    const DWORD result = WaitForSingleObject(mutex_, 0);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return held_;
}

bool CopyMutex::existsFor(const SessionIdentity& identity) {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, copyMutexName(identity).c_str());
    if (!mutex) return GetLastError() != ERROR_FILE_NOT_FOUND;
    CloseHandle(mutex);
    return true;
}

}  // namespace lz::ui::win32
