// lanzhou-about: the about window in a process of its own, started by the
// program when the window opens. It shows the window as the program would (the
// same fonts, the XP-like look, no taskbar button, Esc and the close box close
// it), says "shown" on its standard output once it is up and "closed" once it
// has gone, brings it forward on
// "activate" from its standard input, and ends when the window closes or its
// input ends. Whatever the browser engine mapped goes back to the system with
// the process.

#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QByteArray>
#include <QSocketNotifier>

#include "ice_io_errors.h"
#include "qt_window_system.h"
#include "startup.h"
#include "ui/model/about_window_template.h"

int main(int argc, char* argv[]) {
    namespace qt = lz::ui::qt;
    QApplication application(argc, argv);
    qt::setUpLookAndTexts({&lz::ui::aboutWindowTemplate()});
    // The session's end is the program's to answer; a session manager that
    // dies must not take the window with it.
    qt::keepRunningWithoutSessionManager({});

    qt::QtWindowSystem windows;
    // The program switches the look on with its main window, before any about
    // window can open.
    windows.setVisualStyle(1);
    windows.loadWindow(lz::ui::aboutWindowTemplate(), false);
    qt::QtWindow* about = windows.window(lz::ui::kAboutWindowName);
    if (!about) return 1;
    std::fputs("shown\n", stdout);
    std::fflush(stdout);

    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            // The program is gone or closed the window: so does this process.
            commands.setEnabled(false);
            if (qt::QtWindow* w = windows.window(lz::ui::kAboutWindowName))
                windows.requestDestroy(*w);
            return;
        }
        input.append(chunk, got);
        for (qsizetype end; (end = input.indexOf('\n')) >= 0; input.remove(0, end + 1)) {
            // Opening it again brings the one window forward.
            if (input.left(end) == "activate")
                windows.loadWindow(lz::ui::aboutWindowTemplate(), false);
        }
    });
    const int code = QApplication::exec();
    // The window is gone: the program need not wait for the browser engine
    // to wind down.
    std::fputs("closed\n", stdout);
    std::fflush(stdout);
    return code;
}
