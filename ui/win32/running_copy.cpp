#include "running_copy.h"

#include "command_pipe_client.h"

namespace lz::ui::win32 {

std::optional<CommandReply> askRunningCopy(const SessionIdentity& identity,
                                           const std::vector<Text>& arguments,
                                           const std::function<bool()>& noCopyRuns,
                                           DWORD patienceMs) {
    const DWORD started = GetTickCount();
    for (;;) {
        if (noCopyRuns()) return std::nullopt;
        const Forwarded forwarded = forwardCommand(identity, arguments, 500);
        if (forwarded.status == ForwardStatus::Answered) return forwarded.reply;
        // A pipe of someone else's, or an exchange that broke off once the
        // command may have run: asking again could run it twice.
        if (forwarded.status == ForwardStatus::Failed) break;
        if (GetTickCount() - started >= patienceMs) break;
        // Starting up, or busy with another client: look again shortly.
        Sleep(50);
    }
    // lanzhou: 运行中的岚舟没有回答
    return CommandReply{1,
                        {},
                        "lanzhou: \xd4\xcb\xd0\xd0\xd6\xd0\xb5\xc4\xe1\xb0\xd6\xdb\xc3\xbb\xd3\xd0"
                        "\xbb\xd8\xb4\xf0\n"};
}

}  // namespace lz::ui::win32
