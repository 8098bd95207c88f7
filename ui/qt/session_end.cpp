#include "session_end.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QSessionManager>

#include "ice_io_errors.h"
#include "portal_session_end.h"
#include "qt_window_system.h"

namespace lz::ui::qt {

// Qt 6 has no fallback session management left that would close the windows
// on its own; the answer is entirely the program's. Qt speaks XSMP when the
// desktop runs an X session manager (SESSION_MANAGER names it); elsewhere, as
// on Wayland, the desktop portal reports the session's end. A session manager
// that dies leaves the program running, and the portal answers from then on.
void watchEndOfSession(QGuiApplication& application, QtWindowSystem& windows) {
    QObject::connect(
        &application, &QGuiApplication::commitDataRequest, &windows,
        [&windows](QSessionManager& manager) { answerEndOfSession(manager, windows); });
    auto watchThroughPortal = [&windows] {
        auto* portal = new PortalSessionEnd(
            QDBusConnection::sessionBus(), [&windows] { return windows.queryEndSession(); },
            &windows);
        portal->start();
    };
    if (!usesXsmp(qgetenv("SESSION_MANAGER"))) {
        watchThroughPortal();
        return;
    }
    keepRunningWithoutSessionManager(watchThroughPortal);
}

}  // namespace lz::ui::qt
