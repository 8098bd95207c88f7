#include "qt_window_system.h"

#include <algorithm>

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

#include "child_process_window.h"
#include "desktop_warnings.h"
#include "message_box.h"
#include "tray_menu.h"
#include "window_widget.h"
#include "xp_style.h"

namespace lz::ui::qt {

QtWindowSystem::QtWindowSystem(QtWindowSystemOptions options, QtDesktop& desktop)
    : options_(std::move(options)),
      desktop_(desktop),
      owner_(std::make_unique<QWidget>(nullptr, Qt::Tool)),
      warningOwner_(std::make_unique<QWidget>(nullptr, Qt::Tool)) {
    // The end of the program is decided by the registry, when the last program
    // window goes, not by Qt when the last visible window closes (the main
    // window only hides).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    owner_->setObjectName(QStringLiteral("hiddenOwner"));
    owner_->resize(0, 0);
    // A native window that is never shown, so that owned windows have a
    // transient parent from the start.
    owner_->winId();
    // Qt blocks every window that shares an owner with a window-modal one: a
    // warning window has an owner of its own, so that it answers while the
    // about window waits.
    warningOwner_->setObjectName(QStringLiteral("hiddenWarningOwner"));
    warningOwner_->resize(0, 0);
    warningOwner_->winId();

    warnings_ = std::make_unique<DesktopWarnings>(
        options_.notificationBus, [this](QObject* parent) { return desktop_.makeTimer(parent); });
    warnings_->withoutButtons = [this](const WarningKey& key) {
        desktopWarningWithoutButtons(key);
    };
    warnings_->answered = [this](const WarningKey& key, WarningAnswer answer) {
        warningAnswered(key, answer);
    };
}

// Windows go first: owned ones are children of the hidden owner.
QtWindowSystem::~QtWindowSystem() {
    warnings_.reset();
    trayMenu_.reset();
    releaseWindows();
    owner_.reset();
    warningOwner_.reset();
}

QtWindow* QtWindowSystem::window(std::string_view templateName) const {
    return dynamic_cast<QtWindow*>(WindowRegistry::window(templateName));
}

ChildProcessWindow* QtWindowSystem::childWindow(std::string_view templateName) const {
    return dynamic_cast<ChildProcessWindow*>(WindowRegistry::window(templateName));
}

std::unique_ptr<RegisteredWindow> QtWindowSystem::createWindow(const WindowPlan& plan, bool modal,
                                                               bool owned) {
    const WindowTemplate& tmpl = *plan.window;
    const bool holdsBrowser =
        std::any_of(tmpl.controls.begin(), tmpl.controls.end(),
                    [](const ControlTemplate& c) { return c.kind == ControlKind::Browser; });
    if (holdsBrowser && !options_.childWindowProgram.isEmpty()) {
        if (!ChildProcessWindow::canShow(tmpl)) {
            qWarning("a window shown by another process takes no bindings and no timers");
            return nullptr;
        }
        return std::make_unique<ChildProcessWindow>(*this, tmpl, options_.childWindowProgram);
    }
    QWidget* const owner = !owned                   ? nullptr
                           : tmpl.onTopWithoutFocus ? warningOwner_.get()
                                                    : owner_.get();
    auto made = std::make_unique<QtWindow>(*this, tmpl, owner);
    if (!made->build(plan)) return nullptr;
    // Modal to the hidden owner only: the registry disables the other program
    // windows itself, and an application-modal window would also block the
    // tray icon, which must go on working while the window is open.
    if (modal) made->widget().setWindowModality(Qt::WindowModal);
    return made;
}

// Also ends when the program is ending: QCoreApplication::exit stops every
// loop, so that the outer loop sees the exit.
void QtWindowSystem::runNestedLoop(NestedLoop& loop) {
    if (loop.quit) return;
    QEventLoop events;
    loops_[&loop] = &events;
    events.exec();
    loops_.erase(&loop);
}

void QtWindowSystem::quitNestedLoop(NestedLoop& loop) {
    if (auto it = loops_.find(&loop); it != loops_.end()) it->second->quit();
}

void QtWindowSystem::post(std::function<void()> request) {
    QMetaObject::invokeMethod(this, std::move(request), Qt::QueuedConnection);
}

void QtWindowSystem::exitLoop(int code) { QCoreApplication::exit(code); }

// Task-modal, as Qt's application modality makes it: every program window
// waits, and the box stays above them. The tray icon goes on working during the
// box's loop: Qt leaves a window unblocked that is a transient child of the
// modal one, so the icons are made that for as long as the box is up.
void QtWindowSystem::showMessageBox(const Text& text, int flags, const Text& title) {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(text, flags, title);
    box->winId();
    // Each icon with the parent it had: a box shown over another gives the icons
    // back to the first box when it goes.
    std::vector<std::pair<QPointer<QWindow>, QPointer<QWindow>>> icons;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QWindow* icon = top->windowHandle();
        if (!top->inherits("QSystemTrayIconSys") || !icon) continue;
        icons.emplace_back(icon, icon->transientParent());
        icon->setTransientParent(box->windowHandle());
    }
    const auto release = qScopeGuard([&icons] {
        for (const auto& [icon, before] : icons)
            if (icon) icon->setTransientParent(before);
    });
    desktop_.runMessageBox(*box);
}

QMenu& QtWindowSystem::newTrayMenu(const std::vector<const MenuItemTemplate*>& entries) {
    trayMenu_ = makeTrayMenu(entries);
    return *trayMenu_;
}

void QtWindowSystem::showDesktopWarning(const WarningKey& key, const WarningNotice& notice) {
    warnings_->show(key, notice);
}

void QtWindowSystem::closeDesktopWarning(const WarningKey& key) { warnings_->withdraw(key); }

void QtWindowSystem::switchXpLook(bool on) {
    if (on) {
        plainStyle_ = QApplication::style()->name();
        QApplication::setStyle(new XpStyle(QStyleFactory::create(plainStyle_)));
    } else {
        QApplication::setStyle(plainStyle_);
    }
}

}  // namespace lz::ui::qt
