#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "qt_desktop.h"
#include "qt_window.h"
#include "ui/model/window_registry.h"

class QEventLoop;
class QMenu;

namespace lz::ui::qt {

class ChildProcessWindow;
class DesktopWarnings;

struct QtWindowSystemOptions {
    // The bus of the desktop notifications that warn before a schedule acts;
    // none: the session bus. Asked on the first warning.
    std::function<QDBusConnection()> notificationBus;
    // When set, a window whose template holds a browser view runs in a child
    // process of this program (lanzhou-about), so that the browser engine's
    // memory goes with the window; otherwise it is built here.
    QString childWindowProgram;
};

// The window system on Qt Widgets, on the one thread of the event loop: the
// primitives of the window lifecycle (WindowRegistry) realised with widgets, a
// QEventLoop per nested loop, queued calls for posted requests and
// QCoreApplication::exit for the end. The program's end is decided by the
// registry when the last program window goes, not by Qt's last-window logic.
// Timers, the wait for a message box and the tray's presence come from
// `desktop`, which outlives the system.
class QtWindowSystem final : public QObject, public WindowRegistry {
    Q_OBJECT
public:
    explicit QtWindowSystem(QtWindowSystemOptions options = {},
                            QtDesktop& desktop = systemDesktop());
    ~QtWindowSystem() override;

    // The live window of that template built here, nullptr when there is none.
    QtWindow* window(std::string_view templateName) const;
    // The live window of that template that runs in a child process, nullptr
    // when there is none.
    ChildProcessWindow* childWindow(std::string_view templateName) const;

    // The invisible, never shown tool window that owns modal windows and those
    // without a taskbar button.
    QWidget& hiddenOwner() const { return *owner_; }

    bool trayAvailable() const override { return desktop_.trayAvailable(); }

    // For the windows: where their timers come from.
    QtDesktop& desktop() const { return desktop_; }

    // For QtWindow: the tray menu of `entries`, replacing the previous one.
    QMenu& newTrayMenu(const std::vector<const MenuItemTemplate*>& entries);

protected:
    std::unique_ptr<RegisteredWindow> createWindow(const WindowPlan& plan, bool modal,
                                                   bool owned) override;
    void showMessageBox(const Text& text, int flags, const Text& title) override;
    void runNestedLoop(NestedLoop& loop) override;
    void quitNestedLoop(NestedLoop& loop) override;
    void post(std::function<void()> request) override;
    void exitLoop(int code) override;
    void switchXpLook(bool on) override;
    void showDesktopWarning(const WarningKey& key, const WarningNotice& notice) override;
    void closeDesktopWarning(const WarningKey& key) override;

private:
    QtWindowSystemOptions options_;
    QtDesktop& desktop_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<QWidget> warningOwner_;  // owns the windows shown on top
    std::map<NestedLoop*, QEventLoop*> loops_;
    std::unique_ptr<QMenu> trayMenu_;
    std::unique_ptr<DesktopWarnings> warnings_;
    QString plainStyle_;
};

}  // namespace lz::ui::qt
