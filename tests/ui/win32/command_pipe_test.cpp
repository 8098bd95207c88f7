// The command pipe in one process under Wine: the server on this thread, a
// client on another, as a second copy of the program would be.

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ui/model/command_frame.h"
#include "ui/win32/command_line.h"
#include "ui/win32/command_pipe_client.h"
#include "ui/win32/command_pipe_server.h"
#include "ui/win32/copy_mutex.h"
#include "ui/win32/pipe_io.h"
#include "ui/win32/running_copy.h"
#include "ui/win32/session_identity.h"
#include "ui/win32/user_only_access.h"

namespace lz::ui::win32 {
namespace {

// Stands in for the program behind the server: it notes the arguments and the thread of a call,
// then hands back the reply set beforehand. `calls` and `threads` grow together, so the last entry
// of both belongs to the same command.
class RecordingTarget final : public CommandTarget {
public:
    CommandReply run(const std::vector<Text>& arguments) override {
        calls.push_back(arguments);
        threads.push_back(GetCurrentThreadId());
        return reply;
    }
    std::vector<std::vector<Text>> calls;
    std::vector<DWORD> threads;
    CommandReply reply;
};

// Server and client both take their identity from here, so they arrive at the same pipe name. A
// missing identity throws, since there is nothing to test without one.
SessionIdentity identity() {
    const auto found = currentSessionIdentity();
    if (!found) throw std::runtime_error("no identity");
    return *found;
}

constexpr UINT kMakeServer = WM_APP + 7;

// Runs `client` on a thread of its own while this thread takes the messages
// sent to it, as the program's message loop does; `makeServer` runs here when
// the client posts kMakeServer to this thread.
template <class Result>
Result whileServing(const std::function<Result()>& client,
                    const std::function<void()>& makeServer = {}) {
    // Written on the client's thread and read here only after join(), which is what orders the
    // two.
    std::optional<Result> result;
    // Manual-reset, so it stays set: a client that finishes before the first wait is still
    // noticed.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The client's thread may post to this one from its first moment.
    MSG queue;
    // Peeking makes Windows create this thread's message queue. Without a queue PostThreadMessageW
    // fails, and the kMakeServer post would be lost.
    PeekMessageW(&queue, nullptr, 0, 0, PM_NOREMOVE);
    std::thread other([&] {
        result = client();
        SetEvent(done);
    });
    // WAIT_OBJECT_0 + 1 means messages have come in. Any other result ends the loop: the client is
    // done, or 20 seconds passed without a message. The limit starts anew after each wake-up, and
    // join() below still waits for the client.
    while (MsgWaitForMultipleObjects(1, &done, FALSE, 20000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        // Empty the queue before waiting again: the wait wakes only for input that is new since
        // the last look, so a message left here could lie unnoticed. Peeking also delivers
        // messages sent from other threads.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message posted to a thread has no window. The check on `hwnd` keeps a window's own
            // message of the same number from starting the server.
            if (message.message == kMakeServer && !message.hwnd && makeServer) makeServer();
            DispatchMessageW(&message);
        }
    }
    other.join();
    CloseHandle(done);
    return *result;
}

// Lowest byte first, as the frames carry their numbers: 12 becomes 0c 00 00 00.
std::string u32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xff));
    return out;
}

// The server's answer to raw bytes, or nothing when it closed without one.
std::optional<CommandReply> sendRaw(const std::string& bytes) {
    const std::wstring name = commandPipeName(identity());
    // The result is not needed: if no instance becomes free in five seconds, the open below fails
    // and the answer is empty.
    WaitNamedPipeW(name.c_str(), 5000);
    HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return std::nullopt;
    PipeIo io(pipe, nullptr);
    std::string header;
    std::string body;
    std::optional<CommandReply> reply;
    // The order matters: the header states how long the body is, so it must be read before the
    // body. A step that fails stops the chain and leaves `reply` empty.
    if (io.write(bytes, 5000) && io.read(kFrameHeaderBytes, header, 10000) &&
        io.read(readFrameLength(header).bodyBytes, body, 10000)) {
        const DecodedReply decoded = decodeReply(body);
        // An answer that does not decode counts as no answer.
        if (decoded.error == FrameError::None) reply = decoded.reply;
    }
    CloseHandle(pipe);
    return reply;
}

TEST(CommandPipe, ACommandRunsOnTheServingThreadAndItsAnswerComesBack) {
    RecordingTarget target;
    CommandPipeServer server(identity(), target);
    ASSERT_TRUE(server.serving());
    // clang-format off
    const struct { std::vector<Text> line; CommandReply reply; } cases[] = {
        {{},                                  {0, "", ""}},
        {{"--status", "--json"},              {3, "{}\n", ""}},
        {{"--action", "\xb9\xd8\xbb\xfa"},    {0, "\xd2\xd1\xb0\xb2\xc5\xc5\n", ""}},  // 关机, 已安排
        {{"--in", "0"},                       {2, "", std::string(4000, 'e')}},
        {{"--bad"},                           {-1, "", ""}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Set before the client's thread exists, so run() cannot see the reply of the case before.
        target.reply = c.reply;
        // The client has to be on another thread: commands run on this one, which must be free to
        // take messages while the client waits for its answer.
        const Forwarded answer =
            whileServing<Forwarded>([&] { return forwardCommand(identity(), c.line, 2000); });
        ASSERT_EQ(answer.status, ForwardStatus::Answered);
        EXPECT_EQ(answer.reply.exitCode, c.reply.exitCode);
        EXPECT_EQ(answer.reply.out, c.reply.out);
        EXPECT_EQ(answer.reply.err, c.reply.err);
        // back() on an empty vector is undefined, so stop here if nothing ran.
        ASSERT_FALSE(target.calls.empty());
        EXPECT_EQ(target.calls.back(), c.line);
        EXPECT_EQ(target.threads.back(), GetCurrentThreadId());
    }
    // One call for each line handed over; a command delivered twice would show here.
    EXPECT_EQ(target.calls.size(), std::size(cases));
}

// A frame is the body's length, then the body: a tag, the number of arguments, and a length before
// each argument. "argument cut short" states 12 bytes, 4 + 4 + 4, whose last number promises 9
// bytes that are not there. "trailing bytes" states 10, two more than its tag and zero count use.
// The first two cases are answered although the stated body never arrives, so the length alone is
// enough to refuse them.
TEST(CommandPipe, BrokenMessagesAreRefusedWithoutRunningAnything) {
    RecordingTarget target;
    CommandPipeServer server(identity(), target);
    ASSERT_TRUE(server.serving());
    // clang-format off
    const struct { const char* what; std::string bytes; bool answered; } cases[] = {
        {"oversized",          u32(kMaxFrameBody + 1) + "LZQ1",             true},
        {"huge length",        u32(0xffffffff),                             true},
        {"wrong tag",          u32(8) + "LZA1" + u32(0),                    true},
        {"too many arguments", u32(8) + "LZQ1" + u32(kMaxArguments + 1),    true},
        {"argument cut short", u32(12) + "LZQ1" + u32(1) + u32(9),          true},
        {"trailing bytes",     u32(10) + "LZQ1" + u32(0) + "xy",            true},
        {"body never comes",   u32(40) + "LZQ1",                            false},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto reply = whileServing<std::optional<CommandReply>>([&] {
            if (!c.answered) {
                // The client gives up and closes: the server must serve the next.
                const std::wstring name = commandPipeName(identity());
                WaitNamedPipeW(name.c_str(), 5000);
                HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
                DWORD written = 0;
                // States 40 bytes but sends only the 4 of the tag, then closes.
                WriteFile(pipe, c.bytes.data(), DWORD(c.bytes.size()), &written, nullptr);
                CloseHandle(pipe);
                return std::optional<CommandReply>();
            }
            return sendRaw(c.bytes);
        });
        if (c.answered) {
            ASSERT_TRUE(reply) << c.what;
            EXPECT_EQ(reply->exitCode, 1) << c.what;
            EXPECT_FALSE(reply->err.empty()) << c.what;
        }
        EXPECT_TRUE(target.calls.empty()) << c.what;
    }
    // And it still serves a good one.
    const Forwarded answer =
        whileServing<Forwarded>([&] { return forwardCommand(identity(), {"--show"}, 2000); });
    EXPECT_EQ(answer.status, ForwardStatus::Answered);
    // Exactly one call, compared as a whole: none of the broken messages ran late either.
    EXPECT_EQ(target.calls, (std::vector<std::vector<Text>>{{"--show"}}));
}

TEST(CommandPipe, TheFirstServerKeepsTheName) {
    RecordingTarget first;
    RecordingTarget second;
    CommandPipeServer serving(identity(), first);
    ASSERT_TRUE(serving.serving());
    // Made while the first still lives. Failing to get the name does not throw; it shows in
    // serving().
    CommandPipeServer late(identity(), second);
    EXPECT_FALSE(late.serving()) << "a second instance of the pipe was made";
    const Forwarded answer =
        whileServing<Forwarded>([&] { return forwardCommand(identity(), {"--x"}, 2000); });
    EXPECT_EQ(answer.status, ForwardStatus::Answered);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
}

TEST(CommandPipe, NoServerIsToldAsSuch) {
    EXPECT_EQ(forwardCommand(identity(), {"--status"}, 100).status, ForwardStatus::NoPipe);
    int asked = 0;
    // The callback returns true on its first call, which ends the attempts with an empty result.
    const auto none = askRunningCopy(identity(), {"--status"}, [&] { return ++asked >= 1; });
    EXPECT_FALSE(none);
    EXPECT_EQ(asked, 1);
}

TEST(CommandPipe, ACopyThatIsStillStartingIsWaitedFor) {
    RecordingTarget target;
    target.reply = {3, "none\n", ""};
    // Empty until the client's post arrives, so that the server is built on this thread, by
    // whileServing.
    std::optional<CommandPipeServer> server;
    // Taken here because the callback that posts runs on the client's thread, where the same call
    // would give the wrong id.
    const DWORD serving = GetCurrentThreadId();
    int looked = 0;
    // At its third look the client finds the name taken by a copy that has
    // no pipe yet; the copy opens it a moment later, and the client gets in.
    const auto answer = whileServing<std::optional<CommandReply>>(
        [&] {
            return askRunningCopy(identity(), {"--status"}, [&] {
                // Equal to 3, not at least 3: later looks must not post again, or the server would
                // be built anew under the client. Returning false keeps the client trying.
                if (++looked == 3) PostThreadMessageW(serving, kMakeServer, 0, 0);
                return false;
            });
        },
        [&] { server.emplace(identity(), target); });
    ASSERT_TRUE(answer);
    // Only a lower bound, since the looks after the third depend on how soon the pipe opens.
    EXPECT_GE(looked, 3);
    EXPECT_EQ(answer->exitCode, 3);
    EXPECT_EQ(answer->out, "none\n");
    EXPECT_EQ(target.calls.size(), 1u);
}

// A server that takes the command and breaks off before it answers: the
// command may have run, so the client must not hand it over a second time.
TEST(CommandPipe, AnExchangeThatBreaksOffIsNotTriedAgain) {
    const std::wstring name = commandPipeName(identity());
    // The first-instance flag makes this fail if the name is already in use, so the client can
    // only reach this pipe.
    HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    // Connecting and reading block, so they get their own thread. No message loop is needed, and
    // the client can run on this one.
    std::thread breaking([pipe] {
        ConnectNamedPipe(pipe, nullptr);
        char request[8];
        DWORD got = 0;
        ReadFile(pipe, request, sizeof request, &got, nullptr);
        CloseHandle(pipe);
    });
    int looked = 0;
    const auto answer = askRunningCopy(
        identity(), {"--postpone"},
        [&] {
            ++looked;
            return false;
        },
        3000);
    breaking.join();
    // A broken exchange yields an answer with exit code 1; an empty result is what a client gets
    // when no copy is found.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->exitCode, 1);
    EXPECT_EQ(looked, 1) << "the command was handed over again";
}

// The mutex belongs to a thread: each "copy" here is a thread of its own.
TEST(CopyMutex, OneHolderAtATimeAndADeadOneIsTakenOver) {
    const SessionIdentity self = identity();
    EXPECT_FALSE(CopyMutex::existsFor(self));
    // On the heap to outlive its thread: the open handle keeps the name in being. Were it closed,
    // the name would vanish and there would be no abandoned mutex to take over.
    auto* died = new CopyMutex(self);
    std::thread([&] { EXPECT_TRUE(died->acquire()); }).join();  // ends without letting go
    EXPECT_TRUE(CopyMutex::existsFor(self));

    CopyMutex next(self);
    ASSERT_TRUE(next.usable());
    EXPECT_TRUE(next.acquire()) << "an abandoned name was not taken over";
    bool third = true;
    // A mutex lets the thread that owns it acquire it again, so only another thread can be turned
    // away.
    std::thread([&] {
        CopyMutex late(self);
        third = late.acquire();
    }).join();
    EXPECT_FALSE(third) << "a second copy took the name while one holds it";
    delete died;
}

TEST(UserOnlyAccess, GrantsTheUserAloneAndNotEveryone) {
    const SessionIdentity self = identity();
    UserOnlyAccess access(self.userSid);
    ASSERT_NE(access.attributes(), nullptr);
    HANDLE mutex = CreateMutexW(access.attributes(), FALSE, nullptr);
    ASSERT_NE(mutex, nullptr);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // `dacl` points into `descriptor`: only the latter is freed, and not before the last look at
    // the entry.
    ASSERT_EQ(GetSecurityInfo(mutex, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor),
              DWORD(ERROR_SUCCESS));
    ASSERT_NE(dacl, nullptr) << "a null access list lets everyone in";
    ACL_SIZE_INFORMATION size{};
    ASSERT_TRUE(GetAclInformation(dacl, &size, sizeof size, AclSizeInformation));
    // One entry, and below it proves to be an allowing one for this user, so nobody else is
    // granted anything.
    ASSERT_EQ(size.AceCount, 1u);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &ace));
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    // The SID lies inside the entry itself, beginning at SidStart, so the address of that field is
    // the SID.
    EXPECT_TRUE(EqualSid(&allowed->SidStart, const_cast<BYTE*>(self.userSid.data())));
    LocalFree(descriptor);
    CloseHandle(mutex);

    EXPECT_EQ(UserOnlyAccess({}).attributes(), nullptr);
    EXPECT_EQ(UserOnlyAccess({1, 2, 3}).attributes(), nullptr);
}

TEST(SessionIdentity, OnlyTheSameUserIsTheSameUser) {
    const SessionIdentity self = identity();
    EXPECT_TRUE(isSameUser(self, self.userSid));
    PSID everyone = nullptr;
    // S-1-1-0 is the Everyone group: a well-formed SID, so it is refused for being a different
    // one.
    ASSERT_TRUE(ConvertStringSidToSidW(L"S-1-1-0", &everyone));
    const BYTE* first = static_cast<const BYTE*>(everyone);
    EXPECT_FALSE(isSameUser(self, std::vector<BYTE>(first, first + GetLengthSid(everyone))));
    LocalFree(everyone);
    EXPECT_FALSE(isSameUser(self, {}));
    EXPECT_FALSE(isSameUser(self, {0xff, 0xff, 0xff}));
    // A SID that states more sub-authorities than it holds, or trails bytes.
    std::vector<BYTE> cut = self.userSid;
    cut.pop_back();
    EXPECT_FALSE(isSameUser(self, cut));
    std::vector<BYTE> longer = self.userSid;
    longer.push_back(0);
    EXPECT_FALSE(isSameUser(self, longer));
    EXPECT_TRUE(isSameUser(self, processUserSid(GetCurrentProcessId())));
}

TEST(SessionIdentity, NamesCarryTheUserAndTheSession) {
    const SessionIdentity self = identity();
    // "Local\" already confines the mutex to the session. Pipe names have no such space, so the
    // session number is part of the name.
    EXPECT_EQ(copyMutexName(self), L"Local\\LanZhou-" + self.userSidText);
    EXPECT_EQ(commandPipeName(self),
              L"\\\\.\\pipe\\LanZhou-" + self.userSidText + L"-" + std::to_wstring(self.sessionId));
    // rfind from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(self.userSidText.rfind(L"S-1-", 0), 0u);
}

TEST(CommandLine, ArgumentsGbkCannotHoldAreRefused) {
    // clang-format off
    const struct { std::vector<std::wstring> wide; std::vector<Text> gbk; bool refused; } cases[] = {
        {{},                              {},                                 false},
        {{L"--in", L"30m"},               {"--in", "30m"},                    false},
        {{L"--action", L"\x5173\x673a"},  {"--action", "\xb9\xd8\xbb\xfa"},   false},  // 关机
        {{L"--action", L"\x0e01"},         {},                                 true},   // Thai ko kai
        {{L"--in", L"\xd83d\xde00"},      {},                                 true},   // an emoji
    };
    // clang-format on
    for (const auto& c : cases) {
        const GbkArguments got = gbkArguments(c.wide);
        // A refusal leaves no arguments at all: "--in" is dropped too when the emoji after it
        // cannot be converted.
        EXPECT_EQ(got.arguments, c.gbk);
        // Must stop the test on a mismatch, as `refusal` is dereferenced below.
        ASSERT_EQ(got.refusal.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(got.refusal->exitCode, kExitBadArguments);
            EXPECT_NE(got.refusal->err.find("GBK"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace lz::ui::win32
