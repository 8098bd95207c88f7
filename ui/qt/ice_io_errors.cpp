#include "ice_io_errors.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include <X11/ICE/ICElib.h>

namespace lz::ui::qt {
namespace {

std::function<void()>& lostHandler() {
    static std::function<void()> lost;
    return lost;
}

// Returning from the handler is one of the two ways libICE allows: the
// connection is marked broken and its reads and writes are ignored from then
// on; whoever owns it closes it later. Its socket, though, stays readable at
// its end, and the owner's notifier on it would fire without end; so the
// socket's descriptor number is taken over by one that never becomes
// readable, which closes the socket to the dead peer at the same time.
void dropConnection(IceConn connection) {
    const int socket = IceConnectionNumber(connection);
    const int quiet = eventfd(0, EFD_CLOEXEC);
    if (socket >= 0 && quiet >= 0) dup3(quiet, socket, O_CLOEXEC);
    if (quiet >= 0) close(quiet);

    std::function<void()> lost = std::exchange(lostHandler(), nullptr);
    if (!lost) return;
    // Inside libICE's message processing here: what follows runs later.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(lost), Qt::QueuedConnection);
}

}  // namespace

void keepRunningWithoutSessionManager(std::function<void()> lost) {
    lostHandler() = std::move(lost);
    IceSetIOErrorHandler(dropConnection);
}

}  // namespace lz::ui::qt
