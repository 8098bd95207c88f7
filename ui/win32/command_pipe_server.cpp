#include "command_pipe_server.h"

#include <vector>

#include "pipe_io.h"
#include "ui/model/command_frame.h"
#include "user_only_access.h"
#include "window_class_registration.h"

namespace lz::ui::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"LanZhouCommandPipe";
constexpr UINT kRunCommand = WM_APP + 1;

// lanzhou: 岚舟拒绝了一条无效的消息。
constexpr const char* kRefusedMessage =
    "lanzhou: \xe1\xb0\xd6\xdb\xbe\xdc\xbe\xf8\xc1\xcb\xd2\xbb\xcc\xf5\xce\xde\xd0\xa7\xb5\xc4\xcf\xfb\xcf"
    "\xa2\xa1\xa3\n";
constexpr int kExitRefused = 1;

struct CommandJob {
    std::vector<Text> arguments;
    CommandReply reply;
};

}  // namespace

CommandPipeServer::CommandPipeServer(const SessionIdentity& identity, CommandTarget& target)
    : identity_(identity), target_(target) {
    UserOnlyAccess access(identity_.userSid);
    if (!access.attributes()) return;
    pipe_ = CreateNamedPipeW(
        commandPipeName(identity_).c_str(),
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
        kMaxFrameBody + kFrameHeaderBytes, kMaxFrameBody + kFrameHeaderBytes, 0,
        access.attributes());
    if (pipe_ == INVALID_HANDLE_VALUE) return;
    registerWindowClass(kWindowClass, DefWindowProcW);
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!window_ || !stop_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
    thread_ = CreateThread(nullptr, 0, &serveThread, this, 0, nullptr);
}

CommandPipeServer::~CommandPipeServer() {
    stopping_ = true;
    if (thread_) {
        SetEvent(stop_);
        // The worker may be waiting on this thread to run a command: keep
        // taking the messages sent to it until the worker has ended.
        while (MsgWaitForMultipleObjects(1, &thread_, FALSE, INFINITE, QS_SENDMESSAGE) ==
               WAIT_OBJECT_0 + 1) {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        CloseHandle(thread_);
    }
    if (window_) DestroyWindow(window_);
    if (stop_) CloseHandle(stop_);
    if (pipe_ != INVALID_HANDLE_VALUE) CloseHandle(pipe_);
}

LRESULT CALLBACK CommandPipeServer::windowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message != kRunCommand) return DefWindowProcW(window, message, wParam, lParam);
    auto* self = reinterpret_cast<CommandPipeServer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    auto* job = reinterpret_cast<CommandJob*>(lParam);
    // A command that comes while the program ends finds no program to run on.
    job->reply = self->stopping_ ? CommandReply{kExitRefused, {}, kRefusedMessage}
                                 : self->target_.run(job->arguments);
    return 0;
}

DWORD WINAPI CommandPipeServer::serveThread(void* self) {
    static_cast<CommandPipeServer*>(self)->serve();
    return 0;
}

void CommandPipeServer::serve() {
    while (WaitForSingleObject(stop_, 0) == WAIT_TIMEOUT) {
        PipeIo io(pipe_, stop_);
        if (io.connect(INFINITE)) {
            serveClient();
        } else if (GetLastError() != ERROR_NO_DATA) {
            // Not a client that came and went: keep a failing pipe from
            // spinning this thread.
            WaitForSingleObject(stop_, 100);
        }
        DisconnectNamedPipe(pipe_);
    }
}

bool CommandPipeServer::clientIsUser() const {
    // The client's token as the pipe sees it (the client allows identification),
    // else the token of the process that connected.
    std::vector<BYTE> sid;
    if (ImpersonateNamedPipeClient(pipe_)) {
        HANDLE token = nullptr;
        if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
            sid = tokenUserSid(token);
            CloseHandle(token);
        }
        RevertToSelf();
    }
    if (sid.empty()) {
        ULONG client = 0;
        if (GetNamedPipeClientProcessId(pipe_, &client)) sid = processUserSid(client);
    }
    return isSameUser(identity_, sid);
}

void CommandPipeServer::serveClient() {
    // Another user learns nothing, not even a refusal.
    if (!clientIsUser()) return;
    PipeIo io(pipe_, stop_);
    std::string header;
    if (!io.read(kFrameHeaderBytes, header, kPipeClientStepMs)) return;
    const FrameLength length = readFrameLength(header);
    CommandJob job;
    std::string body;
    if (length.error != FrameError::None) {
        job.reply = {kExitRefused, {}, kRefusedMessage};
    } else if (!io.read(length.bodyBytes, body, kPipeClientStepMs)) {
        return;
    } else if (DecodedRequest request = decodeRequest(body); request.error != FrameError::None) {
        job.reply = {kExitRefused, {}, kRefusedMessage};
    } else {
        job.arguments = std::move(request.arguments);
        SendMessageW(window_, kRunCommand, 0, reinterpret_cast<LPARAM>(&job));
    }
    auto frame = encodeReply(job.reply);
    if (!frame) frame = encodeReply({job.reply.exitCode, {}, {}});
    // The reply must be read before the pipe is disconnected, which drops
    // what is still in it: wait for the client to close its end.
    if (frame && io.write(*frame, kPipeClientStepMs)) io.waitForClose(kPipeClientStepMs);
}

}  // namespace lz::ui::win32
