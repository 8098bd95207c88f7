#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace lz::ui::win32 {

// Overlapped reads and writes on a pipe opened with FILE_FLAG_OVERLAPPED, each
// bounded in time and ended early by `stop` (may be null), so that neither side
// waits for ever on a peer that stalls. A false result leaves the pending
// operation cancelled.
class PipeIo {
public:
    PipeIo(HANDLE pipe, HANDLE stop);
    ~PipeIo();
    PipeIo(const PipeIo&) = delete;
    PipeIo& operator=(const PipeIo&) = delete;

    // Exactly `bytes` bytes, or false.
    bool read(std::size_t bytes, std::string& out, DWORD timeoutMs);
    bool write(const std::string& bytes, DWORD timeoutMs);
    // Until the peer closes its end (true), or the time is up (false); what it
    // sends meanwhile is dropped.
    bool waitForClose(DWORD timeoutMs);
    // For a server end: until a client connects.
    bool connect(DWORD timeoutMs);

private:
    HANDLE pipe_;
    HANDLE stop_;
    HANDLE event_;
};

}  // namespace lz::ui::win32
