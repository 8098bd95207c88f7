#include "pipe_io.h"

namespace lz::ui::win32 {

PipeIo::PipeIo(HANDLE pipe, HANDLE stop)
    : pipe_(pipe), stop_(stop), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

PipeIo::~PipeIo() {
    if (event_) CloseHandle(event_);
}

namespace {

// One overlapped operation waited for with a deadline and a stop event.
struct Pending {
    OVERLAPPED overlapped{};
    HANDLE pipe;

    bool wait(BOOL started, HANDLE stop, DWORD timeoutMs, DWORD& transferred) {
        if (!started) {
            const DWORD error = GetLastError();
            if (error == ERROR_PIPE_CONNECTED) return true;
            if (error != ERROR_IO_PENDING) return false;
            HANDLE handles[2] = {overlapped.hEvent, stop};
            const DWORD count = stop ? 2 : 1;
            const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, timeoutMs);
            if (woken != WAIT_OBJECT_0) {
                CancelIoEx(pipe, &overlapped);
                // The cancelled operation still writes into `overlapped`.
                GetOverlappedResult(pipe, &overlapped, &transferred, TRUE);
                return false;
            }
        }
        return GetOverlappedResult(pipe, &overlapped, &transferred, FALSE) != FALSE;
    }
};

}  // namespace

bool PipeIo::read(std::size_t bytes, std::string& out, DWORD timeoutMs) {
    out.assign(bytes, '\0');
    std::size_t done = 0;
    const DWORD deadline = GetTickCount() + timeoutMs;
    while (done < bytes) {
        const DWORD now = GetTickCount();
        const DWORD left = LONG(deadline - now) > 0 ? deadline - now : 0;
        Pending op{{}, pipe_};
        ResetEvent(event_);
        op.overlapped.hEvent = event_;
        DWORD got = 0;
        const BOOL started =
            ReadFile(pipe_, out.data() + done, DWORD(bytes - done), nullptr, &op.overlapped);
        if (!op.wait(started, stop_, left, got) || got == 0) return false;
        done += got;
    }
    return true;
}

bool PipeIo::write(const std::string& bytes, DWORD timeoutMs) {
    std::size_t done = 0;
    const DWORD deadline = GetTickCount() + timeoutMs;
    while (done < bytes.size()) {
        const DWORD now = GetTickCount();
        const DWORD left = LONG(deadline - now) > 0 ? deadline - now : 0;
        Pending op{{}, pipe_};
        ResetEvent(event_);
        op.overlapped.hEvent = event_;
        DWORD put = 0;
        const BOOL started = WriteFile(pipe_, bytes.data() + done, DWORD(bytes.size() - done),
                                       nullptr, &op.overlapped);
        if (!op.wait(started, stop_, left, put) || put == 0) return false;
        done += put;
    }
    return true;
}

bool PipeIo::waitForClose(DWORD timeoutMs) {
    // What the peer still sends (the rest of a refused message) is read and
    // dropped: only its end of the pipe closing ends the wait.
    char scratch[512];
    const DWORD deadline = GetTickCount() + timeoutMs;
    for (;;) {
        const DWORD now = GetTickCount();
        const DWORD left = LONG(deadline - now) > 0 ? deadline - now : 0;
        Pending op{{}, pipe_};
        ResetEvent(event_);
        op.overlapped.hEvent = event_;
        DWORD got = 0;
        const BOOL started = ReadFile(pipe_, scratch, sizeof scratch, nullptr, &op.overlapped);
        if (op.wait(started, stop_, left, got)) {
            if (left == 0) return false;
            continue;
        }
        const DWORD error = GetLastError();
        return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
    }
}

bool PipeIo::connect(DWORD timeoutMs) {
    Pending op{{}, pipe_};
    ResetEvent(event_);
    op.overlapped.hEvent = event_;
    DWORD unused = 0;
    const BOOL started = ConnectNamedPipe(pipe_, &op.overlapped);
    return op.wait(started, stop_, timeoutMs, unused);
}

}  // namespace lz::ui::win32
