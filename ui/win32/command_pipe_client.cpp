/*
 * Sends one command over the user's named pipe and brings back the reply. forwardCommand() opens
 * the pipe, waiting once if it is busy; exchange() checks the server's user before it writes,
 * sends the request as one frame, then reads a header of fixed size and the body whose length that
 * gives. A break in the exchange returns the default Forwarded, whose status is Failed.
 */
#include "command_pipe_client.h"

#include "pipe_io.h"
#include "ui/model/command_frame.h"

namespace lz::ui::win32 {
namespace {

HANDLE openPipe(const std::wstring& name) {
    // Identification only: the server may read who the client is, not act as it.
    return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                       nullptr);
}

Forwarded exchange(HANDLE pipe, const SessionIdentity& identity,
                   const std::vector<Text>& arguments) {
    // A pipe of this name made by another user must not learn the command.
    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(pipe, &server) ||
        !isSameUser(identity, processUserSid(server)))
        return {};
    // Granted before the request goes out, since the server may raise its window as soon as it has
    // the command.
    AllowSetForegroundWindow(server);
    const auto request = encodeRequest(arguments);
    if (!request) return {};
    PipeIo io(pipe, nullptr);
    std::string header;
    std::string body;
    if (!io.write(*request, kPipeAnswerMs) || !io.read(kFrameHeaderBytes, header, kPipeAnswerMs))
        return {};
    const FrameLength length = readFrameLength(header);
    if (length.error != FrameError::None || !io.read(length.bodyBytes, body, kPipeAnswerMs))
        return {};
    DecodedReply reply = decodeReply(body);
    if (reply.error != FrameError::None) return {};
    return {ForwardStatus::Answered, std::move(reply.reply)};
}

}  // namespace

Forwarded forwardCommand(const SessionIdentity& identity, const std::vector<Text>& arguments,
                         DWORD busyWaitMs) {
    const std::wstring name = commandPipeName(identity);
    HANDLE pipe = openPipe(name);
    if (pipe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PIPE_BUSY &&
        WaitNamedPipeW(name.c_str(), busyWaitMs)) {
        // The wait reserves nothing: another client can take the pipe first, and this second try
        // then ends as Busy.
        pipe = openPipe(name);
    }
    if (pipe == INVALID_HANDLE_VALUE) {
        // The error is that of the last open or of the wait, which reports its timeout as
        // ERROR_SEM_TIMEOUT.
        switch (GetLastError()) {
            case ERROR_FILE_NOT_FOUND: return {ForwardStatus::NoPipe, {}};
            case ERROR_PIPE_BUSY:
            case ERROR_SEM_TIMEOUT: return {ForwardStatus::Busy, {}};
            default: return {};
        }
    }
    Forwarded forwarded = exchange(pipe, identity, arguments);
    CloseHandle(pipe);
    return forwarded;
}

}  // namespace lz::ui::win32
