/*
 * Builds the program on Qt widgets for a test and supplies the steps that drive it. Events from
 * the windows pass through CountingSink to the program's own handlers, message boxes are recorded
 * and answered, and power requests are noted and accepted at once. The free functions act as the
 * user with clicks and keys, or run the event loop. A step meant to happen during a blocking call
 * has to be posted before that call, which whenLoopRuns and whenAboutOpens do with zero-length
 * timers.
 */
#include "qt_program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleFactory>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "shown_menu.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"

namespace lz::ui::qt::test {
namespace {

// 2026-03-14 09:05:07, a Saturday morning.
DateTime startMoment() { return 46095.0 + (9 * 3600 + 5 * 60 + 7) / 86400.0; }

QtWindowSystemOptions optionsFor(std::function<QDBusConnection()> notificationBus,
                                 QString childWindowProgram) {
    QtWindowSystemOptions options;
    options.childWindowProgram = std::move(childWindowProgram);
    // An empty function selects the fallback, whose socket path does not exist, so the connection
    // comes back unconnected.
    options.notificationBus = notificationBus ? std::move(notificationBus) : [] {
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                             QStringLiteral("lanzhou-no-bus"));
    };
    return options;
}

}  // namespace

bool CountingSink::raise(Window& window, std::string_view source, Event event, int argument) {
    // Counted before it is passed on, so a handler that looks at the counts finds its own event
    // included.
    ++counts_[{std::string(source), event}];
    return next_.raise(window, source, event, argument);
}

int CountingSink::count(std::string_view source, Event event) const {
    // A lookup with find() adds no entry for an event that was never raised.
    auto it = counts_.find({std::string(source), event});
    return it == counts_.end() ? 0 : it->second;
}

QtProgram::QtProgram(TimerMode timers, std::function<QDBusConnection()> notificationBus,
                     QString childWindowProgram)
    : clock_(startMoment()),
      desktop_(timers),
      system_(optionsFor(std::move(notificationBus), std::move(childWindowProgram)), desktop_),
      program_(system_, clock_,
               [this](int code, bool force, std::function<void(PowerOutcome)> done) {
                   powerCalls_.push_back({code, force});
                   if (done) done(PowerOutcome::acceptance());
               }),
      counting_(program_.handlers()) {
    desktop_.messageShown = [this](QMessageBox& box) { onMessage(box); };
    desktop_.trayPresent = [this] {
        return trayPresent ? *trayPresent : QSystemTrayIcon::isSystemTrayAvailable();
    };
    // Has to come before start(), or the events raised while the main window is created would miss
    // the counter.
    system_.setEventSink(counting_);
    // The style belongs to the whole application and outlives a QtProgram, so an earlier test may
    // have left another one set.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_TRUE(program_.start());
}

QtProgram::~QtProgram() = default;

QtWindow& QtProgram::main() {
    QtWindow* window = system_.window(kMainWindowName);
    if (!window) throw std::logic_error("the main window is gone");
    return *window;
}

QtWindow* QtProgram::about() { return system_.window(kAboutWindowName); }

void QtProgram::onMessage(QMessageBox& box) {
    messages_.push_back({box.windowTitle(), box.text(), box.icon()});
    // Runs while the box is still open and already recorded; the OK click comes after it.
    if (whileMessageShown) whileMessageShown(box);
    box.button(QMessageBox::Ok)->click();
}

int runUntilExit(const std::function<void()>& start) {
    QTimer::singleShot(0, start);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not end";
        QCoreApplication::exit(99);
    });
    guard.start(20000);
    return QApplication::exec();
}

bool handleEventsUntil(const std::function<bool()>& done) {
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(5000);
    // The condition is asked first, so one that already holds returns without handling events. The
    // guard has no slot: it turns inactive once its timeout is handled, and that ends the wait.
    while (!done()) {
        if (!guard.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

void clickButton(QtProgram& p, const char* name) {
    QTest::mouseClick(p.mainControl<QPushButton>(name), Qt::LeftButton);
}

void startCountdownSeconds(QtProgram& p, const QString& amount) {
    QLineEdit* box = p.mainControl<QLineEdit>("编辑框2");
    // Without the selection the typed digits would join the text already in the box.
    box->selectAll();
    QTest::keyClicks(box, amount);
    p.mainControl<QComboBox>("组合框2")->setCurrentIndex(2);  // 秒后
    clickButton(p, "按钮1");
}

void chooseFromTray(QtProgram& p, const char* item) {
    p.system().popUpTrayMenu(p.main(), kTrayMenu);
    QMenu* menu = lz::test::shownMenu();
    // Entries are matched by object name, not by caption, and clicked at their place in the menu.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QString::fromUtf8(item))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    drainPostedEvents();
}

void drainPostedEvents() {
    // A fixed number of rounds, so events that keep posting new ones cannot hold the test here.
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
}

void whenLoopRuns(const std::function<void()>& step) { QTimer::singleShot(0, step); }

namespace {

void lookForAbout(QtProgram& program, std::function<void(QtWindow&)> step, int roundsLeft) {
    if (QtWindow* about = program.about()) {
        step(*about);
        return;
    }
    if (roundsLeft == 0) {
        ADD_FAILURE() << "the about window did not open";
        return;
    }
    // Each look is a new zero-length timer, which lets other events be handled in between.
    // Starting from 50, the counter runs down to 0, which makes 51 looks before the failure.
    QTimer::singleShot(0, [&program, step = std::move(step), roundsLeft]() mutable {
        lookForAbout(program, std::move(step), roundsLeft - 1);
    });
}

}  // namespace

void whenAboutOpens(QtProgram& program, std::function<void(QtWindow&)> step) {
    QTimer::singleShot(0, [&program, step = std::move(step)]() mutable {
        lookForAbout(program, std::move(step), 50);
    });
}

}  // namespace lz::ui::qt::test
