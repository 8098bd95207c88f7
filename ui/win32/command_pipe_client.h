#pragma once

#include <windows.h>

#include <vector>

#include "core/text.h"
#include "session_identity.h"
#include "ui/model/remote_command.h"

namespace lz::ui::win32 {

// How long a client waits for the running copy's answer: a command runs on its
// user-interface thread between two of its events.
inline constexpr DWORD kPipeAnswerMs = 30000;

enum class ForwardStatus {
    Answered,  // the reply is the running copy's
    NoPipe,    // no copy serves this user's pipe
    Busy,      // the pipe stayed busy with other clients
    Failed,    // the pipe is someone else's, or the exchange broke off
};

struct Forwarded {
    ForwardStatus status = ForwardStatus::Failed;
    CommandReply reply;
};

// Hands one command line to the copy that serves this user's pipe, after
// checking that it runs as this user, and allows that copy to bring its window
// to the front. Waits at most `busyWaitMs` for a busy pipe.
Forwarded forwardCommand(const SessionIdentity& identity, const std::vector<Text>& arguments,
                         DWORD busyWaitMs);

}  // namespace lz::ui::win32
