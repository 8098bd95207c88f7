// A session manager that dies: a real ICE peer in a child process accepts the
// connection and then ends. libICE's default handler would exit() the program
// at the next read; with the program's handler it runs on, the connection is
// dropped, and its descriptor no longer wakes the event loop.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <QCoreApplication>

#include <X11/ICE/ICElib.h>

#include "ui/qt/ice_io_errors.h"

namespace lz::ui::qt {
namespace {

Bool acceptAnyHost(char*) { return True; }

bool readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

// The peer: accepts one connection, completes ICE's connection set-up, ends.
[[noreturn]] void servePeerOnceAndEnd(IceListenObj listener) {
    if (!readable(IceGetListenConnectionNumber(listener), 10000)) _exit(2);
    IceAcceptStatus accepted;
    IceConn connection = IceAcceptConnection(listener, &accepted);
    if (!connection || accepted != IceAcceptSuccess) _exit(3);
    for (int round = 0; round < 100 && IceConnectionStatus(connection) == IceConnectPending;
         ++round) {
        if (!readable(IceConnectionNumber(connection), 10000)) _exit(4);
        IceProcessMessages(connection, nullptr, nullptr);
    }
    _exit(IceConnectionStatus(connection) == IceConnectAccepted ? 0 : 5);
}

TEST(IceIoErrors, APeerThatDiesLeavesTheProgramRunningAndTheConnectionDropped) {
    // The peer is forked before any thread or application exists.
    int listeners = 0;
    IceListenObj* listenObjs = nullptr;
    char error[256] = {};
    ASSERT_TRUE(IceListenForConnections(&listeners, &listenObjs, sizeof error, error)) << error;
    std::string address;
    IceListenObj local = nullptr;
    for (int i = 0; i < listeners; ++i) {
        IceSetHostBasedAuthProc(listenObjs[i], acceptAnyHost);
        char* id = IceGetListenConnectionString(listenObjs[i]);
        if (id && std::strncmp(id, "local/", 6) == 0 && !local) {
            address = id;
            local = listenObjs[i];
        }
        std::free(id);
    }
    ASSERT_NE(local, nullptr);

    const pid_t peer = fork();
    ASSERT_GE(peer, 0);
    if (peer == 0) servePeerOnceAndEnd(local);
    IceFreeListenObjs(listeners, listenObjs);

    std::string nameOfAddress = address;
    IceConn connection =
        IceOpenConnection(nameOfAddress.data(), nullptr, False, 0, sizeof error, error);
    ASSERT_NE(connection, nullptr) << error;
    int status = 0;
    ASSERT_EQ(waitpid(peer, &status, 0), peer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    int argc = 1;
    char name[] = "ice_io_errors_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    int lost = 0;
    keepRunningWithoutSessionManager([&lost] { ++lost; });

    const int fd = IceConnectionNumber(connection);
    ASSERT_TRUE(readable(fd, 5000)) << "the peer's end of the socket";
    EXPECT_EQ(IceProcessMessages(connection, nullptr, nullptr), IceProcessMessagesIOError);
    // Still here: the default handler would have called exit().
    EXPECT_FALSE(readable(fd, 0)) << "the dropped connection would wake the loop without end";
    EXPECT_EQ(lost, 0) << "runs from the event loop, not inside libICE";
    QCoreApplication::processEvents();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(IceProcessMessages(connection, nullptr, nullptr), IceProcessMessagesIOError);
    QCoreApplication::processEvents();
    EXPECT_EQ(lost, 1);
    IceCloseConnection(connection);
}

}  // namespace
}  // namespace lz::ui::qt
