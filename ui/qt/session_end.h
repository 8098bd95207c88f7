#pragma once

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

void watchEndOfSession(QGuiApplication& application, QtWindowSystem& windows);

}  // namespace lz::ui::qt
