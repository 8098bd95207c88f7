#include "qt_window_system.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "gbk_text.h"
#include "message_box.h"
#include "tray_menu.h"
#include "ui/model/menu_entries.h"
#include "window_widget.h"
#include "xp_style.h"

namespace lz::ui::qt {

// Counts the nested loops the system runs, so that departed windows are freed
// only once every handler that might return into them has returned.
class QtWindowSystem::Nesting {
public:
    explicit Nesting(QtWindowSystem& system) : system_(system) { ++system_.nesting_; }
    ~Nesting() {
        if (--system_.nesting_ == 0) system_.freeWhenIdle();
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    QtWindowSystem& system_;
};

namespace {

// The tray tip has room for 62 bytes of text.
constexpr std::size_t kTrayTipBytes = 62;

}  // namespace

QtWindowSystem::QtWindowSystem(QtWindowSystemOptions options)
    : options_(std::move(options)), owner_(std::make_unique<QWidget>(nullptr, Qt::Tool)) {
    // The end of the program is decided here, when the last program window
    // goes, not by Qt when the last visible window closes (the main window only
    // hides).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    owner_->setObjectName(QStringLiteral("hiddenOwner"));
    owner_->resize(0, 0);
    // A native window that is never shown, so that owned windows have a
    // transient parent from the start.
    owner_->winId();
}

QtWindowSystem::~QtWindowSystem() {
    trayMenu_.reset();
    live_.clear();
    departed_.clear();
    owner_.reset();
}

// --- Lookup -----------------------------------------------------------------

QtWindow* QtWindowSystem::window(std::string_view templateName) const {
    for (const Entry& e : live_) {
        if (e.window->windowTemplate().name == templateName) return e.window.get();
    }
    return nullptr;
}

QtWindow* QtWindowSystem::live(std::uint64_t id) const {
    for (const Entry& e : live_) {
        if (e.id == id) return e.window.get();
    }
    return nullptr;
}

QtWindow* QtWindowSystem::live(const Window& window) const {
    for (const Entry& e : live_) {
        if (e.window.get() == &window) return e.window.get();
    }
    return nullptr;
}

std::uint64_t QtWindowSystem::idOf(const QtWindow& window) const {
    for (const Entry& e : live_) {
        if (e.window.get() == &window) return e.id;
    }
    return 0;
}

// --- Events -----------------------------------------------------------------

bool QtWindowSystem::deliver(QtWindow& window, std::string_view source, Event event, int argument) {
    return sink_ ? sink_->raise(window, source, event, argument) : true;
}

void QtWindowSystem::closeRequested(QtWindow& window) {
    const std::uint64_t id = idOf(window);
    if (!id) return;
    const bool agreed = window.raise({}, Event::CanClose);
    // The handler may have destroyed the window meanwhile.
    QtWindow* still = live(id);
    if (still && agreed) destroyNow(*still);
}

bool QtWindowSystem::endSessionAllowed() {
    std::vector<std::uint64_t> ids;
    for (const Entry& e : live_) ids.push_back(e.id);
    bool allowed = true;
    for (std::uint64_t id : ids) {
        QtWindow* w = live(id);
        if (!w) continue;
        const bool agreed = w->raise({}, Event::CanClose);
        if (!agreed && live(id)) allowed = false;
    }
    return allowed;
}

// --- Creating windows -------------------------------------------------------

void QtWindowSystem::loadWindow(const WindowTemplate& tmpl, bool modal) {
    if (QtWindow* existing = window(tmpl.name)) {
        if (!existing->isDestroyPending()) {
            bringForward(*existing);
            return;
        }
        destroyNow(*existing);
    }

    const bool owned = modal || !tmpl.taskbarButton;
    auto made = std::make_unique<QtWindow>(*this, tmpl, owned ? owner_.get() : nullptr,
                                           options_.timers);
    if (!made->build()) return;  // the program goes on as it was
    const std::uint64_t id = nextId_++;
    QtWindow& w = *made;
    live_.push_back({id, std::move(made)});

    w.raise({}, Event::Created);
    if (!live(id)) return;
    if (modal) w.widget().setWindowModality(Qt::ApplicationModal);
    w.showCentred();
    if (modal) runModal(w);
}

void QtWindowSystem::bringForward(QtWindow& window) {
    WindowWidget& widget = window.widget();
    if (widget.windowState() & Qt::WindowMinimized) {
        widget.setWindowState(widget.windowState() & ~Qt::WindowMinimized);
        widget.show();
    }
    widget.raise();
    widget.activateWindow();
}

void QtWindowSystem::runModal(QtWindow& window) {
    const std::uint64_t id = idOf(window);
    ModalPhase phase{id, nullptr, {}};
    for (const Entry& e : live_) {
        if (e.id == id || e.window->isOwned()) continue;
        phase.disabled.emplace_back(e.id, e.window->windowEnabled());
        e.window->setWindowEnabled(false);
    }
    QEventLoop loop;
    phase.loop = &loop;
    modal_.push_back(std::move(phase));

    Nesting nesting(*this);
    // Ends when the window is destroyed, or at once when the program is ending,
    // so that the outer loop sees the exit.
    loop.exec();
    for (ModalPhase& p : modal_) {
        if (p.window == id) p.loop = nullptr;
    }
}

void QtWindowSystem::endModalPhase(std::uint64_t window) {
    auto it = std::find_if(modal_.begin(), modal_.end(),
                           [window](const ModalPhase& p) { return p.window == window; });
    if (it == modal_.end()) return;
    for (const auto& [other, wasEnabled] : it->disabled) {
        if (QtWindow* w = live(other)) w->setWindowEnabled(wasEnabled);
    }
    if (it->loop) it->loop->quit();
    modal_.erase(it);
}

// --- Destroying windows -----------------------------------------------------

void QtWindowSystem::requestDestroy(Window& window) {
    QtWindow* w = live(window);
    if (!w) return;
    w->setDestroyPending(true);
    const std::uint64_t id = idOf(*w);
    // Behind everything already queued; no close request, no can-be-closed.
    QMetaObject::invokeMethod(
        this, [this, id] {
            if (QtWindow* target = live(id)) destroyNow(*target);
        },
        Qt::QueuedConnection);
}

void QtWindowSystem::destroyNow(QtWindow& window) {
    const std::uint64_t id = idOf(window);
    if (!id) return;
    window.setDestroyPending(false);
    endModalPhase(id);
    window.tearDown();

    auto it = std::find_if(live_.begin(), live_.end(), [id](const Entry& e) { return e.id == id; });
    departed_.push_back(std::move(it->window));
    live_.erase(it);

    if (live_.empty()) QCoreApplication::exit(0);
    freeWhenIdle();
}

void QtWindowSystem::freeWhenIdle() {
    if (nesting_ > 0 || departed_.empty() || freeingPosted_) return;
    freeingPosted_ = true;
    // Posted, so that the handler that destroyed the window returns first.
    QMetaObject::invokeMethod(
        this, [this] {
            freeingPosted_ = false;
            if (nesting_ == 0) departed_.clear();
        },
        Qt::QueuedConnection);
}

// --- Message boxes, tray, look ----------------------------------------------

void QtWindowSystem::showMessage(const Text& text, int flags, const Text& title) {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(text, flags, title);
    Nesting nesting(*this);
    if (options_.messageShown) {
        QMessageBox* shown = box.get();
        QTimer::singleShot(0, shown, [this, shown] { options_.messageShown(*shown); });
    }
    box->exec();
}

void QtWindowSystem::setTrayIcon(Window& window, std::string_view icon, const Text& tip) {
    QtWindow* w = live(window);
    if (!w) return;
    w->setTrayIcon(QStringLiteral(":/icons/") + QString::fromUtf8(icon.data(), qsizetype(icon.size())),
                   fromGbk(gbkPrefix(tip, kTrayTipBytes)));
}

void QtWindowSystem::popUpTrayMenu(Window& window, std::string_view menuItem) {
    QtWindow* w = live(window);
    if (!w) return;
    const std::vector<const MenuItemTemplate*> entries = popupEntries(w->windowTemplate(), menuItem);
    if (entries.empty()) return;

    trayMenu_ = makeTrayMenu(entries);
    const std::uint64_t id = idOf(*w);
    connect(trayMenu_.get(), &QMenu::triggered, this, [this, id](QAction* action) {
        const std::string item = action->objectName().toStdString();
        // The choice arrives after the menu has closed.
        QMetaObject::invokeMethod(
            this, [this, id, item] {
                if (QtWindow* target = live(id)) target->raise(item, Event::Selected);
            },
            Qt::QueuedConnection);
    });
    trayMenu_->popup(trayMenuOrigin(QCursor::pos(), trayMenu_->sizeHint()));
}

void QtWindowSystem::setVisualStyle(int style) {
    const bool on = style >= 1 && style <= 3;
    const bool wasOn = visualStyle_ != 0;
    visualStyle_ = on ? style : 0;
    if (on == wasOn) return;
    if (on) {
        plainStyle_ = QApplication::style()->name();
        QApplication::setStyle(new XpStyle(QStyleFactory::create(plainStyle_)));
    } else {
        QApplication::setStyle(plainStyle_);
    }
}

}  // namespace lz::ui::qt
