#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/text.h"
#include "session_identity.h"
#include "ui/model/remote_command.h"

namespace lz::ui::win32 {

// How long a second copy keeps trying while the running copy starts up and
// opens its pipe.
inline constexpr DWORD kRunningCopyPatienceMs = 15000;

// The answer of the copy that runs for this user and session, trying again
// while that copy starts up. Empty when `noCopyRuns` says there is none (the
// program asks its own mutex, and holds it from then on; the companion only
// looks); a copy that never answers, a pipe that is not this user's copy's,
// or an exchange that breaks off gives a failure reply, never a second try.
std::optional<CommandReply> askRunningCopy(const SessionIdentity& identity,
                                           const std::vector<Text>& arguments,
                                           const std::function<bool()>& noCopyRuns,
                                           DWORD patienceMs = kRunningCopyPatienceMs);

}  // namespace lz::ui::win32
