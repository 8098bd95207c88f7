#include "session_end.h"

#include <QGuiApplication>
#include <QSessionManager>

#include "qt_window_system.h"

namespace lz::ui::qt {

// Qt 6 has no fallback session management left that would close the windows
// on its own; the answer is entirely the program's.
void watchEndOfSession(QGuiApplication& application, QtWindowSystem& windows) {
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &windows,
                     [&windows](QSessionManager& manager) { answerEndOfSession(manager, windows); });
}

}  // namespace lz::ui::qt
