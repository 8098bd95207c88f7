#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace lz::ui::win32 {

// Who runs this process and where: the user's SID and the logon session the
// process belongs to. The names of the copy's mutex and pipe are made from
// them, so that each user in each session has one copy of the program.
struct SessionIdentity {
    std::vector<BYTE> userSid;  // a SID, as GetTokenInformation(TokenUser) gives it
    std::wstring userSidText;   // the same as S-1-5-21-...
    DWORD sessionId = 0;
};

// Empty when the process token cannot be read.
std::optional<SessionIdentity> currentSessionIdentity();

// The user's SID of an access token, empty when it cannot be read.
std::vector<BYTE> tokenUserSid(HANDLE token);

// The user's SID of another process, empty when it cannot be read.
std::vector<BYTE> processUserSid(DWORD processId);

// Whether `sid` holds one valid SID and nothing more; read within its bytes.
bool isWholeSid(const std::vector<BYTE>& sid);

// Whether `sid` is a valid SID equal to the identity's user.
bool isSameUser(const SessionIdentity& identity, const std::vector<BYTE>& sid);

// In the session's own namespace: held by the running copy while it runs.
std::wstring copyMutexName(const SessionIdentity& identity);
// Pipes have one namespace for the machine: the session is part of the name.
std::wstring commandPipeName(const SessionIdentity& identity);

}  // namespace lz::ui::win32
