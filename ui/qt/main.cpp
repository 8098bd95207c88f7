// The program's start routine: one application, a hidden owner window, the
// floating-point defaults, the main window, then the one event loop.

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "core/clock.h"
#include "display_check.h"
#include "floating_point.h"
#include "power/system_power_action.h"
#include "qt_window_system.h"
#include "session_end.h"
#include "startup.h"
#include "ui/model/main_window_template.h"
#include "ui/model/program_handlers.h"

int main(int argc, char* argv[]) {
    namespace qt = lz::ui::qt;
    if (!qt::displayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                              std::getenv("WAYLAND_DISPLAY"))) {
        std::fputs("lanzhou: no display to show the window on (DISPLAY, WAYLAND_DISPLAY and "
                   "QT_QPA_PLATFORM are all unset)\n",
                   stderr);
        return 1;
    }

    QApplication application(argc, argv);
    qt::useDefaultGuiFont();
    qt::useChineseQtTexts();

    // The hidden owner comes first, before any other window of the program.
    qt::QtWindowSystem windows;
    qt::resetFloatingPointEnvironment();

    const lz::SystemClock clock;
    lz::ui::ProgramHandlers handlers(windows, clock, lz::power::performSystemPowerAction);
    windows.setEventSink(handlers);
    qt::watchEndOfSession(application, windows);

    if (!qt::loadMainWindow(windows, lz::ui::mainWindowTemplate())) return -1;
    return QApplication::exec();
}
