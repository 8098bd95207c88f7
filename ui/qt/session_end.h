#pragma once

#include <QByteArray>

class QGuiApplication;

namespace lz::ui::qt {

class QtWindowSystem;

// The session's log-off or shutdown query, as Qt's session management delivers
// it (commitDataRequest): the program asks to interact (the close notice is
// shown), puts the query to its windows, and cancels the log-off or shutdown
// when a window refuses. `Manager` is QSessionManager or a stand-in with
// allowsInteraction() and cancel().
template <class Manager, class Windows>
void answerEndOfSession(Manager& manager, Windows& windows) {
    manager.allowsInteraction();
    if (!windows.queryEndSession()) manager.cancel();
}

// Whether the session's end comes through XSMP: an X session manager is named.
inline bool usesXsmp(const QByteArray& sessionManager) { return !sessionManager.isEmpty(); }

// Answers the session's end through XSMP where a session manager is named,
// else through the desktop portal (PortalSessionEnd).
void watchEndOfSession(QGuiApplication& application, QtWindowSystem& windows);

}  // namespace lz::ui::qt
