/*
 * Stands in for the two Win32 calls that end a session or suspend the machine. Each override
 * formats its arguments as text and passes it to record(), which adds a timestamp and appends one
 * line to the file at path_. The caller sees success only if the whole line was written. The file
 * is opened and closed for each request, so no handle is kept between calls.
 */
#include "recording_binding.h"

#include <windows.h>

#include <cstdio>

#ifndef LANZHOU_POWER_RECORD_FILE
#define LANZHOU_POWER_RECORD_FILE "lanzhou-power-requests.log"
#endif

namespace lz::power::win32 {

namespace {

std::wstring wide(const std::string& utf8) {
    // The first call only measures. The length is passed explicitly, so no terminator is counted,
    // and empty text yields size 0 and an empty result.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// Milliseconds since 1970-01-01 UTC, comparable with the clock of whoever reads
// the record.
unsigned long long unixMilliseconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr unsigned long long ticksFrom1601To1970 = 116444736000000000ULL;  // 100 ns ticks
    // Ten thousand ticks of 100 ns make one millisecond, and the division drops the remainder:
    // 25000 ticks after the 1970 epoch give 2.
    return (ticks - ticksFrom1601To1970) / 10000;
}

}  // namespace

std::string RecordingBinding::recordFileOfThisRun() {
    wchar_t name[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LANZHOU_POWER_RECORD", name, MAX_PATH);
    // The call returns 0 for an unset or empty variable, and the size it needs when the value does
    // not fit. Both cases fall through to the build's file name.
    if (length > 0 && length < MAX_PATH) return utf8(std::wstring(name, length));
    return LANZHOU_POWER_RECORD_FILE;
}

Bool RecordingBinding::exitWindowsEx(unsigned flags, Dword reason) {
    char line[96];
    std::snprintf(line, sizeof line, "ExitWindowsEx flags=0x%X reason=%lu", flags,
                  static_cast<unsigned long>(reason));
    return record(line);
}

Bool RecordingBinding::setSystemPowerState(Bool suspend, Bool force) {
    char line[96];
    std::snprintf(line, sizeof line, "SetSystemPowerState suspend=%d force=%d", suspend, force);
    return record(line);
}

Bool RecordingBinding::record(const std::string& request) {
    // Append access without general write access makes each write land at the end of the file, and
    // OPEN_ALWAYS creates the file if it is absent.
    const HANDLE file =
        CreateFileW(wide(path_).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    const std::string line = request + " at=" + std::to_string(unixMilliseconds()) + "\n";
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
        written == line.size();
    CloseHandle(file);
    return ok;
}

}  // namespace lz::power::win32
