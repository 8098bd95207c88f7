/*
 * Runs the Windows power code against a FakeWin32Api, which writes each call down as text and can
 * be set to fail at a chosen point. Tables pair a situation with the exact calls expected. The
 * privilege step comes first: it asks for the version and, on NT only, opens the process token,
 * enables the shutdown privilege and closes the token. The request follows only if that step
 * succeeds, and codes outside 1 to 5 lead to no call at all.
 */
#include "power/windows/windows_power_platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "fake_win32_api.h"

namespace lz::power::test {
namespace {

using Calls = std::vector<std::string>;

// The structure size is part of the text, so passing a structure of another size fails the
// comparisons.
const std::string versionQuery = "GetVersionExA(size=148)";
// The full sequence on NT. GetLastError stands directly after the adjustment and before
// CloseHandle, since a call in between could replace the error code.
const Calls privilegeOnNt = {
    versionQuery,
    "GetCurrentProcess",
    "OpenProcessToken(process, 0x28)",
    "LookupPrivilegeValueA(local, SeShutdownPrivilege)",
    "AdjustTokenPrivileges(token, disableAll=0, count=1, shutdown luid, attributes=0x2, 0, null, null)",
    "GetLastError",
    "CloseHandle(token)",
};

// The count must not exceed the number of calls, or the range would run past the end. A count of 3
// keeps everything through OpenProcessToken, which is where a failed opening stops, with no token
// to close.
Calls upTo(const Calls& calls, std::size_t count) {
    return Calls(calls.begin(), calls.begin() + count);
}
// Takes the list by value, so the shared constants stay unchanged and calls can be nested.
Calls plus(Calls calls, const std::string& last) {
    calls.push_back(last);
    return calls;
}

struct PrivilegeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*setUp)(FakeWin32Api&);
    bool enabled;
    Calls expected;
};

// Every way the privilege step can end; the token, once opened, is closed on
// each of them.
const PrivilegeCase privilegeCases[] = {
    {"granted", [](FakeWin32Api&) {}, true, privilegeOnNt},
    {"not NT: nothing to enable, no token",
     [](FakeWin32Api& api) { api.platformId = 1; },
     true,
     {versionQuery}},
    {"token cannot be opened", [](FakeWin32Api& api) { api.openSucceeds = false; }, false,
     upTo(privilegeOnNt, 3)},
    {"privilege unknown to the lookup", [](FakeWin32Api& api) { api.lookupSucceeds = false; },
     false, plus(upTo(privilegeOnNt, 4), "CloseHandle(token)")},
    {"call succeeds but the account lacks the privilege",
     [](FakeWin32Api& api) { api.errorAfterAdjust = win32::errorNotAllAssigned; }, false,
     privilegeOnNt},
    {"call fails with an error code",
     [](FakeWin32Api& api) {
         // The return value and the error code are set separately in the fake, which lets the
         // neighbouring cases change just one of them.
         api.adjustResult = 0;
         api.errorAfterAdjust = 5;  // ERROR_ACCESS_DENIED
     },
     false, privilegeOnNt},
    // The error code decides, not the return value.
    {"call reports failure but leaves no error code",
     [](FakeWin32Api& api) { api.adjustResult = 0; }, true, privilegeOnNt},
};

TEST(EnableShutdownPrivilege, FollowsEveryPathAndClosesTheTokenItOpened) {
    for (const PrivilegeCase& c : privilegeCases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case, because the calls add up in it and would run into the next
        // comparison.
        FakeWin32Api api;
        c.setUp(api);
        WindowsPowerPlatform platform(api);

        EXPECT_EQ(platform.enableShutdownPrivilege(), c.enabled);
        EXPECT_EQ(api.calls, c.expected);
        // Zero holds both when the token was closed and when it was never opened; the call list
        // tells the two apart.
        EXPECT_EQ(api.openTokens, 0);
    }
}

// The permission step of every action is that one privilege.
TEST(EnableShutdownPrivilege, IsThePermissionStepOfEveryAction) {
    for (const PrivilegeCase& c : privilegeCases) {
        // The code is cast straight to PowerAction below, so the loop keeps to the values in
        // range.
        for (int code = 1; code <= 5; ++code) {
            SCOPED_TRACE(std::string(c.name) + ", code " + std::to_string(code));
            FakeWin32Api api;
            c.setUp(api);
            WindowsPowerPlatform platform(api);

            EXPECT_EQ(platform.mayRun(static_cast<PowerAction>(code)).accepted(), c.enabled);
            EXPECT_EQ(api.calls, c.expected);
            EXPECT_EQ(api.openTokens, 0);
        }
    }
}

TEST(WindowsPowerAction, ALackingPrivilegeStopsEveryCodeBeforeItsRequest) {
    for (int code = 1; code <= 5; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        FakeWin32Api api;
        // The adjustment itself still reports success; only the error code tells that the
        // privilege was not assigned.
        api.errorAfterAdjust = win32::errorNotAllAssigned;

        EXPECT_FALSE(performWin32PowerAction(api, code, true));
        // The list ends with the token closed, and neither ExitWindowsEx nor SetSystemPowerState
        // comes after it.
        EXPECT_EQ(api.calls, privilegeOnNt);
    }
}

struct RequestCase {
    int code;
    bool force;
    win32::Dword platformId;
    Calls expected;
};

// Force adds 0x4 to the flags of ExitWindowsEx: code 1 on NT goes from 0x8 to 0xC, code 2 from 0x2
// to 0x6. For codes 4 and 5 it is the second argument of SetSystemPowerState, while the first
// tells the two codes apart. Code 1 asks for the version twice, once in the privilege step and
// once because its flags depend on the platform; the other valid codes ask once.
const RequestCase requestCases[] = {
    {1, true, win32::platformWin32Nt,
     plus(plus(privilegeOnNt, versionQuery), "ExitWindowsEx(0xC, 0)")},
    {1, false, win32::platformWin32Nt,
     plus(plus(privilegeOnNt, versionQuery), "ExitWindowsEx(0x8, 0)")},
    // Outside NT: plain shut-down, and no token is ever opened.
    {1, true, 1, {versionQuery, versionQuery, "ExitWindowsEx(0x5, 0)"}},
    {1, false, 1, {versionQuery, versionQuery, "ExitWindowsEx(0x1, 0)"}},
    {2, true, win32::platformWin32Nt, plus(privilegeOnNt, "ExitWindowsEx(0x6, 0)")},
    {3, true, win32::platformWin32Nt, plus(privilegeOnNt, "ExitWindowsEx(0x4, 0)")},
    {3, true, 1, {versionQuery, "ExitWindowsEx(0x4, 0)"}},
    {4, true, win32::platformWin32Nt, plus(privilegeOnNt, "SetSystemPowerState(1, 1)")},
    {4, false, win32::platformWin32Nt, plus(privilegeOnNt, "SetSystemPowerState(1, 0)")},
    {5, true, win32::platformWin32Nt, plus(privilegeOnNt, "SetSystemPowerState(0, 1)")},
    {5, true, 1, {versionQuery, "SetSystemPowerState(0, 1)"}},
    {0, true, win32::platformWin32Nt, {}},
    {6, true, win32::platformWin32Nt, {}},
    {-1, true, win32::platformWin32Nt, {}},
    {0, false, 1, {}},
    {INT_MIN, true, win32::platformWin32Nt, {}},
    {INT_MAX, true, win32::platformWin32Nt, {}},
    {2, false, win32::platformWin32Nt, plus(privilegeOnNt, "ExitWindowsEx(0x2, 0)")},
    {2, true, 1, {versionQuery, "ExitWindowsEx(0x6, 0)"}},
    {3, false, win32::platformWin32Nt, plus(privilegeOnNt, "ExitWindowsEx(0x0, 0)")},
    {4, true, 1, {versionQuery, "SetSystemPowerState(1, 1)"}},
    {5, false, win32::platformWin32Nt, plus(privilegeOnNt, "SetSystemPowerState(0, 0)")},
};

TEST(WindowsPowerAction, MakesTheWin32CallsOfEachCodeAndPassesTheAnswerThrough) {
    for (const RequestCase& c : requestCases) {
        // Each row runs with both answers, and the expected calls are the same, so a refused
        // request must not be tried again or replaced by another.
        for (win32::Bool answer : {1, 0}) {
            SCOPED_TRACE("code " + std::to_string(c.code) + (c.force ? " forced" : "") +
                         ", platform " + std::to_string(c.platformId) + ", system answers " +
                         std::to_string(answer));
            FakeWin32Api api;
            api.platformId = c.platformId;
            api.requestResult = answer;

            const bool result = performWin32PowerAction(api, c.code, c.force);

            EXPECT_EQ(api.calls, c.expected);
            // True needs a code in range and a nonzero answer: code 3 answered with 0 gives false,
            // and so does code 6 answered with 1.
            EXPECT_EQ(result, c.code >= 1 && c.code <= 5 && answer != 0);
        }
    }
}

TEST(WindowsPowerAction, AnOmittedForceIsNoForce) {
    for (int code = 1; code <= 5; ++code) {
        // The braces give the 1 the same type as the constant, which a list in a range-based for
        // needs.
        for (win32::Dword platformId : {win32::platformWin32Nt, win32::Dword{1}}) {
            SCOPED_TRACE("code " + std::to_string(code) + ", platform " +
                         std::to_string(platformId));
            FakeWin32Api omitted, unforced;
            omitted.platformId = unforced.platformId = platformId;

            performWin32PowerAction(omitted, code);
            performWin32PowerAction(unforced, code, false);

            // The two lists are only compared with each other; the table above fixes what the
            // unforced calls on NT are.
            EXPECT_EQ(omitted.calls, unforced.calls);
        }
    }
}

}  // namespace
}  // namespace lz::power::test
