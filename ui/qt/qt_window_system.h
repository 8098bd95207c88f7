#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QObject>

#include "qt_window.h"
#include "timer_control.h"
#include "ui/model/window_system.h"

class QEventLoop;
class QMenu;
class QMessageBox;

namespace lz::ui::qt {

struct QtWindowSystemOptions {
    // Manual timers tick only through QtWindow::elapseTimer.
    TimerMode timers = TimerMode::Real;
    // Called once with every message box right after it is shown, inside its
    // loop; tests read and dismiss the box here.
    std::function<void(QMessageBox&)> messageShown;
};

// The window system on Qt Widgets, on the one thread of the event loop.
//
// Windows that are destroyed leave at once as far as the program can see:
// hidden, timers halted, tray icon removed, no more events, no longer counted.
// Their objects are freed only when no nested loop is running, because a
// handler of theirs may still be waiting further up the stack (the notice of a
// close request, a modal window opened from a button) and return into them.
//
// When the last program window goes (the hidden owner does not count), the
// event loop is ended with exit code 0 from that destruction: the system
// decides this itself instead of leaving it to Qt's last-window logic.
class QtWindowSystem final : public QObject, public WindowSystem {
    Q_OBJECT
public:
    explicit QtWindowSystem(QtWindowSystemOptions options = {});
    ~QtWindowSystem() override;

    void setEventSink(EventSink& sink) { sink_ = &sink; }

    void loadWindow(const WindowTemplate& tmpl, bool modal) override;
    void requestDestroy(Window& window) override;
    void showMessage(const Text& text, int flags, const Text& title = {}) override;
    void setTrayIcon(Window& window, std::string_view icon, const Text& tip) override;
    void popUpTrayMenu(Window& window, std::string_view menuItem) override;
    void setVisualStyle(int style) override;

    // The live window of that template, nullptr when there is none.
    QtWindow* window(std::string_view templateName) const;
    std::size_t liveWindowCount() const { return live_.size(); }

    // The invisible, never shown tool window that owns modal windows and those
    // without a taskbar button.
    QWidget& hiddenOwner() const { return *owner_; }

    // The session's log-off / shutdown query: can-be-closed on every live
    // window in creation order. False (refuse) when a window that still exists
    // afterwards answered false.
    bool endSessionAllowed();

    // The style last switched on with setVisualStyle, 0 before any.
    int visualStyle() const { return visualStyle_; }
    // The tray menu open or last opened, nullptr before the first.
    QMenu* trayMenu() const { return trayMenu_.get(); }

    // For QtWindow: every event goes to the sink from here.
    bool deliver(QtWindow& window, std::string_view source, Event event, int argument);
    // For QtWindow: a close request of any origin.
    void closeRequested(QtWindow& window);

private:
    struct Entry {
        std::uint64_t id;
        std::unique_ptr<QtWindow> window;
    };
    struct ModalPhase {
        std::uint64_t window;
        QEventLoop* loop;
        std::vector<std::pair<std::uint64_t, bool>> disabled;  // window, enabled before
    };
    class Nesting;

    QtWindow* live(std::uint64_t id) const;
    QtWindow* live(const Window& window) const;
    std::uint64_t idOf(const QtWindow& window) const;
    void bringForward(QtWindow& window);
    void runModal(QtWindow& window);
    void endModalPhase(std::uint64_t window);
    void destroyNow(QtWindow& window);
    void freeWhenIdle();

    QtWindowSystemOptions options_;
    EventSink* sink_ = nullptr;
    std::unique_ptr<QWidget> owner_;
    std::vector<Entry> live_;  // creation order
    std::vector<std::unique_ptr<QtWindow>> departed_;
    std::vector<ModalPhase> modal_;
    std::unique_ptr<QMenu> trayMenu_;
    std::uint64_t nextId_ = 1;
    int nesting_ = 0;
    bool freeingPosted_ = false;
    int visualStyle_ = 0;
    QString plainStyle_;
};

}  // namespace lz::ui::qt
