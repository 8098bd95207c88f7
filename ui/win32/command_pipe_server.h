#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "session_identity.h"
#include "ui/model/remote_command.h"

namespace lz::ui::win32 {

// How long the server waits for each step of a client (the request, reading
// the answer) before it drops the client and serves the next.
inline constexpr DWORD kPipeClientStepMs = 5000;

// The running copy's end of the command pipe: the user's pipe of this session,
// created as its first instance, refusing remote clients, open to this user
// only. A worker thread waits for clients; each command runs on the thread
// that made the server (the user-interface thread, through a message to a
// message-only window, so also while a message box or menu waits in its own
// loop). A client of another user, a malformed or an oversized message is
// refused and the program goes on; so does a client that stalls.
class CommandPipeServer {
public:
    CommandPipeServer(const SessionIdentity& identity, CommandTarget& target);
    ~CommandPipeServer();
    CommandPipeServer(const CommandPipeServer&) = delete;
    CommandPipeServer& operator=(const CommandPipeServer&) = delete;

    // False when the pipe could not be made (another process holds its name).
    bool serving() const { return thread_ != nullptr; }

private:
    static DWORD WINAPI serveThread(void* self);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void serve();
    void serveClient();
    bool clientIsUser() const;

    SessionIdentity identity_;
    CommandTarget& target_;
    HWND window_ = nullptr;
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    HANDLE stop_ = nullptr;
    HANDLE thread_ = nullptr;
    std::atomic<bool> stopping_{false};
};

}  // namespace lz::ui::win32
