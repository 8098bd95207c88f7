// The window contract on the Qt realisation: off screen, with manual timers
// whose due times follow a virtual clock.

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QLineEdit>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "qt_program.h"
#include "spinner_arrows.h"
#include "test_desktop.h"
#include "ui/memory/virtual_clock.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/spinner.h"
#include "ui/qt/window_widget.h"
#include "window_contract.h"

namespace lz::test {
namespace {

using ui::qt::QtWindow;
using ui::qt::test::ManualTimer;
using ui::qt::test::TestDesktop;
using ui::qt::test::TimerMode;

// One clock rules the whole driver: desktop_ reads clock_ for the timers' due times, so no period
// of a window's timer ends until advance() moves that clock. Window calls go through own() and
// widget(), which turn the contract's abstract windows and control names into Qt objects.
class QtDriver final : public WindowDriver {
public:
    QtDriver()
        : clock_(0.0),
          desktop_(TimerMode::Manual, [this] { return clock_.elapsedMilliseconds(); }),
          system_(options(), desktop_) {
        // Title and text are taken before the click on OK, which ends the box.
        desktop_.messageShown = [this](QMessageBox& box) {
            messages_.push_back({ui::qt::toGbk(box.windowTitle()), ui::qt::toGbk(box.text())});
            box.button(QMessageBox::Ok)->click();
        };
    }

    ui::WindowRegistry& system() override { return system_; }
    std::int64_t now() const override { return clock_.elapsedMilliseconds(); }
    void settle() override { ui::qt::test::drainPostedEvents(); }

    // The running timer due first within the step ends its period, again and
    // again, with the clock set to its end.
    void advance(std::int64_t milliseconds) override {
        const std::int64_t target = now() + milliseconds;
        settle();
        // The search starts afresh after each tick, because a handler may close windows or start
        // and stop timers; no timer pointer is kept from one round to the next. With a step of
        // 1000 from 0 and timers due at 400 and 700, the clock stops at 400 and then looks again.
        while (system_.running()) {
            ManualTimer* due = nullptr;
            for (ui::RegisteredWindow* w : system_.liveWindows()) {
                for (ManualTimer* t : own(*w).widget().findChildren<ManualTimer*>()) {
                    // The strict comparison leaves a tie to the timer found first.
                    if (t->running() > 0 && t->dueAt() <= target &&
                        (!due || t->dueAt() < due->dueAt()))
                        due = t;
                }
            }
            if (!due) break;
            // A timer already overdue elapses at the present time; the clock is not turned back
            // for it.
            if (due->dueAt() > now()) clock_.advance(due->dueAt() - now());
            due->elapse();
            settle();
        }
        // Covers what is left of the step: after a last tick at 700 in a step of 1000, the
        // remaining 300.
        if (target > now()) clock_.advance(target - now());
    }

    // Near the left edge: a radio button or check box takes clicks only on its
    // indicator and text.
    void click(ui::Window& window, std::string_view control) override {
        auto* button = widget<QAbstractButton>(window, control);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void typeKey(ui::Window& window, std::string_view control, char key) override {
        QTest::keyClick(widget<QLineEdit>(window, control), key);
    }
    void pressArrow(ui::Window& window, std::string_view control, int direction) override {
        auto* spinner = widget<ui::qt::Spinner>(window, control);
        QTest::mouseClick(direction > 0 ? upArrowOf(spinner) : downArrowOf(spinner),
                          Qt::LeftButton);
    }
    void focus(ui::Window& window, std::string_view control) override {
        // Works for a control of any widget class. With the Tab reason a line edit selects its
        // whole text, so keys typed next replace it.
        own(window).controlWidget(control)->setFocus(Qt::TabFocusReason);
    }
    void close(ui::Window& window) override { own(window).widget().close(); }
    void trayEvent(ui::Window& window, int type) override {
        QSystemTrayIcon* tray = own(window).trayIcon();
        if (!tray) return;
        const QSystemTrayIcon::ActivationReason reasons[] = {
            QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context};
        // The signal is emitted directly, as no real icon can be clicked off screen. Type 2 takes
        // reasons[1], a double click; a type outside 1 to 3 does nothing.
        if (type >= 1 && type <= 3) emit tray->activated(reasons[type - 1]);
    }
    std::optional<Text> trayTip(ui::Window& window) override {
        const QSystemTrayIcon* tray = own(window).trayIcon();
        // A hidden icon counts as none, which keeps it apart from a visible icon with an empty
        // tip.
        if (!tray || !tray->isVisible()) return std::nullopt;
        return ui::qt::toGbk(tray->toolTip());
    }

    // `whileOpen` runs inside the nested loop; a guard ends the loop with a
    // failure when it leaves the window open.
    void openModal(const ui::WindowTemplate& tmpl,
                   const std::function<void()>& whileOpen) override {
        // Posted before loadWindow(), which does not return until the modal window has closed.
        ui::qt::test::whenLoopRuns(whileOpen);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the modal window stayed open";
            // The failure alone would not end the nested loop, so the window is destroyed too. It
            // is looked up by name at that moment, as it may be gone by then.
            if (ui::RegisteredWindow* w = system_.window(tmpl.name)) system_.requestDestroy(*w);
        });
        // Twenty seconds of real time, independent of the virtual clock. The timer is local, so it
        // cannot fire after openModal() has returned.
        guard.start(20000);
        system_.loadWindow(tmpl, true);
    }
    int runUntilExit(const std::function<void()>& step) override {
        return ui::qt::test::runUntilExit(step);
    }

    std::vector<SeenBox> messages() const override { return messages_; }

    std::size_t toolkitWindowCount() const override {
        std::size_t count = 0;
        // Qt also lists message boxes, menus and other top-level widgets here; the cast counts
        // just the program's windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<ui::qt::WindowWidget*>(w) != nullptr;
        return count;
    }

    // Owned: the widget has the hidden owner as its parent. Modal: to it.
    bool isOwned(const ui::RegisteredWindow& window) const override {
        const auto* qt = dynamic_cast<const QtWindow*>(&window);
        return qt && qt->widget().parentWidget() != nullptr;
    }
    bool isModal(const ui::RegisteredWindow& window) const override {
        const auto* qt = dynamic_cast<const QtWindow*>(&window);
        return qt && qt->widget().windowModality() != Qt::NonModal;
    }

    // No notification service: warnings come as the warning window.
    static ui::qt::QtWindowSystemOptions options() {
        ui::qt::QtWindowSystemOptions o;
        o.notificationBus = [] {
            return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                 QStringLiteral("lanzhou-contract-no-bus"));
        };
        return o;
    }

private:
    // The reference cast throws std::bad_cast for a window of another realisation, where isOwned()
    // and isModal() answer false.
    static QtWindow& own(ui::Window& window) { return dynamic_cast<QtWindow&>(window); }
    template <class W>
    static W* widget(ui::Window& window, std::string_view control) {
        // The cast gives null both for an unknown name and for a control of another class, so
        // either one throws.
        W* w = qobject_cast<W*>(own(window).controlWidget(control));
        if (!w) throw std::invalid_argument("no such control: " + std::string(control));
        return w;
    }

    // The order matters: desktop_ reads clock_, and system_ is built on desktop_, so each must
    // exist before the next and outlive it.
    ui::VirtualClock clock_;
    std::vector<SeenBox> messages_;
    TestDesktop desktop_;
    ui::qt::QtWindowSystem system_;
};

}  // namespace

// The parameter is a factory rather than a driver, so no widget is built before main() has made
// the QApplication.
INSTANTIATE_TEST_SUITE_P(Qt, WindowContract, ::testing::Values(&makeDriver<QtDriver>));

}  // namespace lz::test
