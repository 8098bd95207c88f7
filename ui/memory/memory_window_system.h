#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "memory_window.h"
#include "ui/model/window_system.h"
#include "virtual_clock.h"

namespace lz::ui {

struct ShownMessage {
    Text text;
    int flags = 0;
    Text title;  // the default title already filled in
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// The window system held in memory, on a virtual clock. Time moves only in
// advance(): posted requests and due timers are then handled in time order, each
// event to its end before the next, as one event loop would. The hidden owner
// window of a real realisation has no counterpart here; it is no program window
// and would never be returned by window().
class MemoryWindowSystem final : public WindowSystem {
public:
    explicit MemoryWindowSystem(VirtualClock& clock);
    ~MemoryWindowSystem() override;
    MemoryWindowSystem(const MemoryWindowSystem&) = delete;
    MemoryWindowSystem& operator=(const MemoryWindowSystem&) = delete;

    // Where every event goes; without a sink every event answers true.
    void setEventSink(EventSink& sink) { sink_ = &sink; }

    void loadWindow(const WindowTemplate& tmpl, bool modal) override;
    void requestDestroy(Window& window) override;
    // Recorded and dismissed at once.
    void showMessage(const Text& text, int flags, const Text& title = {}) override;
    void setTrayIcon(Window& window, std::string_view icon, const Text& tip) override;
    // Opens the popup on the window (see MemoryWindow::choose) and records it.
    void popUpTrayMenu(Window& window, std::string_view menuItem) override;
    void setVisualStyle(int style) override { visualStyle_ = style; }

    // Moves virtual time forward by `milliseconds` (0: only handle what is due
    // now). Nothing happens once the program has ended, except that time moves.
    void advance(std::int64_t milliseconds);
    // Virtual milliseconds since the system was made.
    std::int64_t now() const { return clock_.elapsedMilliseconds(); }

    // The live window of that template, or nullptr.
    MemoryWindow* window(std::string_view templateName);
    // The window last shown or activated, nullptr when it went away or hid.
    MemoryWindow* activeWindow() { return active_; }

    const std::vector<ShownMessage>& messages() const { return messages_; }

    // The tray icon of a live window.
    bool hasTrayIcon() const;
    Text trayTip() const;
    std::string trayIconName() const;
    // How often an icon was added (not replaced) to the notification area.
    int trayAddCount() const { return trayAddCount_; }
    // The top menu item of the last popup, empty before the first.
    const std::string& lastPoppedMenu() const { return lastPoppedMenu_; }
    int popUpCount() const { return popUpCount_; }

    // The log-off / shutdown query: CanClose on every live window in creation
    // order; false (refused) when a window that still exists answers false.
    bool queryEndSession();

    bool running() const { return !exitCode_; }
    // Set when the last program window has been destroyed.
    std::optional<int> exitCode() const { return exitCode_; }
    // The last style switched on, 0 before any.
    int visualStyle() const { return visualStyle_; }

private:
    friend class MemoryWindow;

    struct PostedDestroy {
        std::int64_t at;
        MemoryWindow* window;
    };

    bool raise(MemoryWindow& window, std::string_view source, Event event, int argument);
    MemoryWindow& own(Window& window);
    void destroy(MemoryWindow& window);
    void processPosted();
    std::uint64_t nextTimerOrder() { return ++timerOrder_; }
    bool anyLiveWindow() const;

    VirtualClock& clock_;
    EventSink* sink_ = nullptr;
    std::vector<std::unique_ptr<MemoryWindow>> windows_;  // creation order, destroyed ones kept
    std::vector<PostedDestroy> posted_;
    std::vector<ShownMessage> messages_;
    MemoryWindow* active_ = nullptr;
    int trayAddCount_ = 0;
    std::string lastPoppedMenu_;
    int popUpCount_ = 0;
    int visualStyle_ = 0;
    std::optional<int> exitCode_;
    std::uint64_t timerOrder_ = 0;
    bool advancing_ = false;
};

}  // namespace lz::ui
