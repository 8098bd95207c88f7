// The window contract on the in-memory realisation.

#include <stdexcept>

#include "ui/memory/memory_window_system.h"
#include "window_contract.h"

namespace lz::test {
namespace {

class MemoryDriver final : public WindowDriver {
public:
    // A desktop whose notifications have no buttons, as on the other drivers.
    MemoryDriver() : clock_(0.0), system_(clock_) { system_.setNotificationButtons(false); }

    ui::WindowRegistry& system() override { return system_; }
    std::int64_t now() const override { return system_.now(); }
    void advance(std::int64_t milliseconds) override { system_.advance(milliseconds); }
    void settle() override { system_.processPosted(); }

    void click(ui::Window& window, std::string_view control) override {
        own(window).click(control);
    }
    void typeKey(ui::Window& window, std::string_view control, char key) override {
        ui::MemoryWindow& w = own(window);
        w.type(control, w.text(control) + key);
    }
    void pressArrow(ui::Window& window, std::string_view control, int direction) override {
        own(window).pressArrow(control, direction);
    }
    void focus(ui::Window& window, std::string_view control) override {
        own(window).focus(control);
    }
    void close(ui::Window& window) override { own(window).requestClose(); }
    void trayEvent(ui::Window& window, int type) override { own(window).trayEvent(type); }
    std::optional<Text> trayTip(ui::Window& window) override {
        const auto& icon = own(window).trayIcon();
        return icon ? std::optional<Text>(icon->tip) : std::nullopt;
    }

    // Loading a modal window returns at once in memory; the test's steps then
    // stand for what happens inside its loop.
    void openModal(const ui::WindowTemplate& tmpl,
                   const std::function<void()>& whileOpen) override {
        system_.loadWindow(tmpl, true);
        whileOpen();
    }
    int runUntilExit(const std::function<void()>& step) override {
        step();
        system_.processPosted();
        if (!system_.exitCode()) {
            ADD_FAILURE() << "the program did not end";
            return 99;
        }
        return *system_.exitCode();
    }

    // Memory builds nothing beyond the window objects the registry holds.
    std::size_t toolkitWindowCount() const override { return system_.liveWindows().size(); }

    // As the registry asked the memory system to make it.
    bool isOwned(const ui::RegisteredWindow& window) const override {
        return static_cast<const ui::MemoryWindow&>(window).isOwned();
    }
    bool isModal(const ui::RegisteredWindow& window) const override {
        return static_cast<const ui::MemoryWindow&>(window).isModal();
    }

    std::vector<SeenBox> messages() const override {
        std::vector<SeenBox> seen;
        for (const ui::ShownMessage& m : system_.messages()) seen.push_back({m.title, m.text});
        return seen;
    }

private:
    static ui::MemoryWindow& own(ui::Window& window) {
        auto* w = dynamic_cast<ui::MemoryWindow*>(&window);
        if (!w) throw std::invalid_argument("not a window of the memory system");
        return *w;
    }

    ui::VirtualClock clock_;
    ui::MemoryWindowSystem system_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Memory, WindowContract, ::testing::Values(&makeDriver<MemoryDriver>));

}  // namespace lz::test
