// The Qt entry point: one application, the window system with its hidden owner
// window, then the program's start routine with the one event loop.

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDBusConnection>

#include "core/clock.h"
#include "display_check.h"
#include "power/system_power_action.h"
#include "qt_window_system.h"
#include "session_end.h"
#include "startup.h"
#include "system_resume.h"
#include "ui/app/program_start.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"

int main(int argc, char* argv[]) {
    namespace qt = lz::ui::qt;
    if (!qt::displayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                              std::getenv("WAYLAND_DISPLAY"))) {
        std::fputs(
            "lanzhou: no display to show the window on (DISPLAY, WAYLAND_DISPLAY and "
            "QT_QPA_PLATFORM are all unset)\n",
            stderr);
        return 1;
    }

    qt::sendWindowContentsInRequests();
    QApplication application(argc, argv);
    qt::setUpLookAndTexts({&lz::ui::mainWindowTemplate(), &lz::ui::aboutWindowTemplate()});

    // The hidden owner comes first, before any other window of the program.
    qt::QtWindowSystemOptions options;
    options.childWindowProgram = qt::aboutWindowProgram();
    qt::QtWindowSystem windows(options);
    qt::watchEndOfSession(application, windows);
    qt::SystemResumeWatch resume(QDBusConnection::systemBus(),
                                 [&windows] { windows.systemResumed(); });

    const lz::SystemClock clock;
    lz::power::SystemPowerRequests power;
    return lz::app::runProgram(windows, clock, power.powerRequest(),
                               [] { return QApplication::exec(); });
}
