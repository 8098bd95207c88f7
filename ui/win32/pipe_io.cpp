/*
 * Runs each pipe operation as an overlapped call, then waits for its event, the stop event or the
 * time limit, whichever comes first. Reads and writes loop over partial transfers against one
 * deadline, so the timeout covers the whole message. All operations of a PipeIo share its one
 * event, so they must run one at a time.
 */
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
            // The client connected before ConnectNamedPipe was called: success, with nothing
            // pending to wait for.
            if (error == ERROR_PIPE_CONNECTED) return true;
            if (error != ERROR_IO_PENDING) return false;
            HANDLE handles[2] = {overlapped.hEvent, stop};
            const DWORD count = stop ? 2 : 1;
            const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, timeoutMs);
            // Index 0 is the operation itself and wins when both handles are signalled. Stop,
            // timeout and a failed wait all lead to the cancel.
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

// The signed difference survives the wrap of GetTickCount: deadline 0x10 and now 0xFFFFFFF0 leave
// 32 ms. A timeout of 2^31 ms or more, INFINITE included, therefore counts as already past.
DWORD millisecondsUntil(DWORD deadline) {
    const DWORD now = GetTickCount();
    return LONG(deadline - now) > 0 ? deadline - now : 0;
}

// Starts one overlapped operation with `start` and waits for it up to
// `timeoutMs`: true when it completed, with the bytes it moved.
template <typename Start>
bool overlapped(HANDLE pipe, HANDLE event, HANDLE stop, DWORD timeoutMs, Start start,
                DWORD& moved) {
    Pending op{{}, pipe};
    ResetEvent(event);
    op.overlapped.hEvent = event;
    moved = 0;
    const BOOL started = start(&op.overlapped);
    return op.wait(started, stop, timeoutMs, moved);
}

}  // namespace

bool PipeIo::read(std::size_t bytes, std::string& out, DWORD timeoutMs) {
    out.assign(bytes, '\0');
    std::size_t done = 0;
    const DWORD deadline = GetTickCount() + timeoutMs;
    while (done < bytes) {
        DWORD got = 0;
        const bool completed = overlapped(
            pipe_, event_, stop_, millisecondsUntil(deadline),
            [&](OVERLAPPED* o) {
                return ReadFile(pipe_, out.data() + done, DWORD(bytes - done), nullptr, o);
            },
            got);
        // A completed transfer of no bytes counts as failure, since the loop would make no
        // progress on it.
        if (!completed || got == 0) return false;
        done += got;
    }
    return true;
}

bool PipeIo::write(const std::string& bytes, DWORD timeoutMs) {
    std::size_t done = 0;
    const DWORD deadline = GetTickCount() + timeoutMs;
    while (done < bytes.size()) {
        DWORD put = 0;
        const bool completed = overlapped(
            pipe_, event_, stop_, millisecondsUntil(deadline),
            [&](OVERLAPPED* o) {
                return WriteFile(pipe_, bytes.data() + done, DWORD(bytes.size() - done), nullptr,
                                 o);
            },
            put);
        if (!completed || put == 0) return false;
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
        const DWORD left = millisecondsUntil(deadline);
        DWORD got = 0;
        if (overlapped(
                pipe_, event_, stop_, left,
                [&](OVERLAPPED* o) { return ReadFile(pipe_, scratch, sizeof scratch, nullptr, o); },
                got)) {
            // Data was still waiting at the deadline; without this check a peer that keeps sending
            // would hold the loop for ever.
            if (left == 0) return false;
            continue;
        }
        // Must directly follow the failed operation, before another call changes the last error. A
        // read cancelled by stop or timeout leaves ERROR_OPERATION_ABORTED, which gives false.
        const DWORD error = GetLastError();
        return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
    }
}

bool PipeIo::connect(DWORD timeoutMs) {
    DWORD unused = 0;
    return overlapped(
        pipe_, event_, stop_, timeoutMs, [&](OVERLAPPED* o) { return ConnectNamedPipe(pipe_, o); },
        unused);
}

}  // namespace lz::ui::win32
