#pragma once

#include <windows.h>

#include "session_identity.h"

namespace lz::ui::win32 {

// The name that makes one copy of the program per user and session: a mutex in
// the session's own namespace, held by the running copy until it ends. Windows
// lets go of it when that copy dies, so a copy that finds it abandoned takes
// over cleanly.
class CopyMutex {
public:
    explicit CopyMutex(const SessionIdentity& identity);
    ~CopyMutex();
    CopyMutex(const CopyMutex&) = delete;
    CopyMutex& operator=(const CopyMutex&) = delete;

    // Whether this process holds the name now; tried again on every call until
    // it does. False also when the mutex cannot be made at all.
    bool acquire();
    bool held() const { return held_; }
    // False when the mutex could not be made (its name taken by a mutex this
    // user may not open): the program then runs without the one-copy rule.
    bool usable() const { return mutex_ != nullptr; }

    // Whether any process of this user and session holds the name or waits on
    // it, without taking it.
    static bool existsFor(const SessionIdentity& identity);

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

}  // namespace lz::ui::win32
