/*
 * Reads user SIDs out of access tokens, checks and compares them as plain bytes, and builds the
 * mutex and pipe names from the current one. An identity is returned complete or not at all, so
 * the names never lack a part.
 */
#include "session_identity.h"

#include <sddl.h>

namespace lz::ui::win32 {

std::vector<BYTE> tokenUserSid(HANDLE token) {
    DWORD bytes = 0;
    // This first call is expected to fail; it only reports the size needed.
    GetTokenInformation(token, TokenUser, nullptr, 0, &bytes);
    if (bytes == 0) return {};
    std::vector<BYTE> buffer(bytes);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), bytes, &bytes)) return {};
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
    if (!IsValidSid(sid)) return {};
    // The SID pointer leads into the local buffer, so its bytes are copied out to outlive it.
    const BYTE* first = static_cast<const BYTE*>(sid);
    return {first, first + GetLengthSid(sid)};
}

std::vector<BYTE> processUserSid(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return {};
    std::vector<BYTE> sid;
    HANDLE token = nullptr;
    if (OpenProcessToken(process, TOKEN_QUERY, &token)) {
        sid = tokenUserSid(token);
        CloseHandle(token);
    }
    CloseHandle(process);
    return sid;
}

std::optional<SessionIdentity> currentSessionIdentity() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return std::nullopt;
    SessionIdentity identity;
    identity.userSid = tokenUserSid(token);
    CloseHandle(token);
    if (identity.userSid.empty()) return std::nullopt;
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(identity.userSid.data(), &text)) return std::nullopt;
    identity.userSidText = text;
    LocalFree(text);
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &identity.sessionId)) return std::nullopt;
    return identity;
}

bool isWholeSid(const std::vector<BYTE>& sid) {
    // The count of sub-authorities (byte 1) says how long the SID is; check it
    // against the bytes there are before anything reads that far.
    constexpr std::size_t kFixedPart = 8;
    // The first test makes reading byte 1 possible. A count of 5 requires 8 + 5 * 4 = 28 bytes;
    // more or fewer are refused.
    if (sid.size() < kFixedPart || sid.size() != GetSidLengthRequired(sid[1])) return false;
    return IsValidSid(const_cast<BYTE*>(sid.data())) != FALSE;
}

bool isSameUser(const SessionIdentity& identity, const std::vector<BYTE>& sid) {
    // An empty result of processUserSid ends here as a mismatch. The identity's own SID is not
    // checked, so it must come from currentSessionIdentity.
    if (!isWholeSid(sid)) return false;
    return EqualSid(const_cast<BYTE*>(identity.userSid.data()), const_cast<BYTE*>(sid.data()));
}

std::wstring copyMutexName(const SessionIdentity& identity) {
    return L"Local\\LanZhou-" + identity.userSidText;
}

std::wstring commandPipeName(const SessionIdentity& identity) {
    return L"\\\\.\\pipe\\LanZhou-" + identity.userSidText + L"-" +
           std::to_wstring(identity.sessionId);
}

}  // namespace lz::ui::win32
