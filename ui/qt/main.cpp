// The Qt entry point. A command line goes to the running copy of the user's
// session when there is one; otherwise this process becomes it: one
// application, the window system with its hidden owner window, then the
// program's start routine with the one event loop.

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "command_line_start.h"
#include "core/clock.h"
#include "core/command_line.h"
#include "display_check.h"
#include "gbk_text.h"
#include "power/system_power_action.h"
#include "qt_window_system.h"
#include "session_commands.h"
#include "session_end.h"
#include "startup.h"
#include "system_resume.h"
#include "ui/app/program_start.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"

int main(int argc, char* argv[]) {
    namespace qt = lz::ui::qt;
    const QStringList arguments = qt::commandLineArguments(argc, argv);
    std::vector<lz::Text> gbkArguments;
    for (const QString& a : arguments) gbkArguments.push_back(qt::toGbk(a));
    const lz::ParsedCommandLine parsed = lz::parseCommandLine(gbkArguments);
    if (!parsed.command) {
        qt::print({}, QStringLiteral("lanzhou: ") + qt::fromGbk(parsed.error) + '\n');
        return 2;
    }
    if (parsed.command->kind == lz::CommandKind::Help) {
        qt::print(qt::fromGbk(lz::commandLineHelp()), {});
        return 0;
    }
    if (parsed.command->kind == lz::CommandKind::Version) {
        qt::print(qt::fromGbk(lz::app::versionText()) + '\n', {});
        return 0;
    }
    const bool startedForCommand = !qgetenv(qt::kStartedForCommand).isEmpty();
    qunsetenv(qt::kStartedForCommand);
    if (parsed.command->kind != lz::CommandKind::Show) {
        QCoreApplication client(argc, argv);
        if (const auto code = qt::runAsClient(arguments, *parsed.command)) return *code;
    }

    if (!qt::displayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                              std::getenv("WAYLAND_DISPLAY"))) {
        std::fputs(
            "lanzhou: no display to show the window on (DISPLAY, WAYLAND_DISPLAY and "
            "QT_QPA_PLATFORM are all unset)\n",
            stderr);
        return 1;
    }

    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(qt::sessionBusName());
    // On the bus before the name is claimed; it answers once the program runs.
    QDBusConnection session = QDBusConnection::sessionBus();
    qt::SessionCommands commands(session);
    if (session.isConnected()) commands.exportOnBus();
    if (const auto code = qt::claimOrHandOn(arguments, startedForCommand)) return *code;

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
    return lz::app::runProgram(
        windows, clock, power.powerRequest(), [&](lz::app::Program& program) {
            commands.setTarget(program.commands());
            if (startedForCommand) program.commands().keepInTray();
            // A copy that took the name over from this one, hung, is the one
            // now: this one ends when it wakes.
            if (QDBusConnectionInterface* daemon = session.interface()) {
                QObject::connect(daemon, &QDBusConnectionInterface::serviceUnregistered,
                                 &application, [&program](const QString& name) {
                                     if (name == qt::sessionBusName())
                                         program.commands().run({"--quit"});
                                 });
            }
            return QApplication::exec();
        });
}
