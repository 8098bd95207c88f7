// A minimal X session manager for tests: it listens for ICE connections,
// prints the address to put in SESSION_MANAGER on its first line, answers a
// client's registration (then prints "registered") and otherwise only reads.
// The test kills it to play a session manager that dies.

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

namespace {

// Plays the server side of X session management in one thread. main registers newClient with
// libSM, opens the ICE listeners, prints their address and then polls; IceProcessMessages turns
// what clients send into calls to the callbacks that newClient installed. Standard output is the
// channel to the test, so each line is flushed at once. No session state is kept beyond the list
// of open connections, and the loop ends only if poll fails or the process is killed.
Bool acceptAnyHost(char*) { return True; }

// The callback owns previousId, which is null for a client without an earlier session; free
// accepts that. An earlier ID is not looked up: each registration gets a new one. The line is
// printed after the reply, so a test that reads it knows the client has been answered.
Status registerClient(SmsConn connection, SmPointer, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(connection);
    const Status replied = SmsRegisterClientReply(connection, id);
    std::free(id);
    std::puts("registered");
    std::fflush(stdout);
    return replied;
}

// These requests get no answer, but libSM calls through the installed pointers, so each needs a
// function.
void interactRequest(SmsConn, SmPointer, int) {}
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn, SmPointer) {}
void saveYourselfDone(SmsConn, SmPointer, Bool) {}
// The reasons belong to the callback. SmsCleanUp frees the session connection, which must not be
// used afterwards; the ICE connection beneath it stays in main's list.
void closeConnection(SmsConn connection, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(connection);
}
// libSM hands over both the properties and the array holding them, so both are freed.
void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}
// A client waits for this reply, so it gets an empty list; setProperties stores nothing.
void getProperties(SmsConn connection, SmPointer) { SmsReturnProperties(connection, 0, nullptr); }

// libSM takes over only the callbacks whose bit is set in the mask, so a callback added here needs
// its bit too. Returning nonzero accepts the client.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

// A client that goes away is no reason for this manager to end.
void ignoreBrokenClient(IceConn) {}

}  // namespace

int main() {
    char error[256] = {};
    if (!SmsInitialize("lanzhou-test", "1", newClient, nullptr, acceptAnyHost, sizeof error,
                       error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    // libICE's default handler would exit the process. As this one returns, IceProcessMessages can
    // report the error to the loop below.
    IceSetIOErrorHandler(ignoreBrokenClient);
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    // Lets clients in without an ICE authority entry.
    for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listeners[i], acceptAnyHost);
    char* address = IceComposeNetworkIdList(count, listeners);
    std::puts(address);
    std::fflush(stdout);
    std::free(address);

    std::vector<IceConn> clients;
    // The poll list is rebuilt each round, listeners first. With 2 listeners, client 0 is at index
    // 2.
    for (;;) {
        std::vector<pollfd> fds;
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn c : clients) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) return 1;
        // The clients polled this round, then the ones accepted in it.
        std::vector<IceConn> staying;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const pollfd& f = fds[std::size_t(count) + i];
            // A hang-up counts too, since it is the failed read that reveals a client that has
            // gone.
            if (f.revents & (POLLIN | POLLHUP | POLLERR) &&
                IceProcessMessages(clients[i], nullptr, nullptr) == IceProcessMessagesIOError) {
                IceCloseConnection(clients[i]);
                continue;
            }
            staying.push_back(clients[i]);
        }
        for (int i = 0; i < count; ++i) {
            if (!(fds[std::size_t(i)].revents & POLLIN)) continue;
            IceAcceptStatus status;
            // New connections go into `staying` because this round's poll list has no entry for
            // them. Their set-up is completed by IceProcessMessages in later rounds.
            if (IceConn c = IceAcceptConnection(listeners[i], &status)) staying.push_back(c);
        }
        clients = std::move(staying);
    }
}
