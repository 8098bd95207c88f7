#include "qt_window.h"

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSystemTrayIcon>

#include "control_factory.h"
#include "gbk_text.h"
#include "gbk_typing_limit.h"
#include "pick_list.h"
#include "qt_window_system.h"
#include "spinner.h"
#include "tray_clicks.h"
#include "window_widget.h"
#include "wrapped_label.h"

namespace lz::ui::qt {
namespace {

Qt::WindowFlags windowFlags(const WindowTemplate& tmpl, bool owned) {
    // A window with an owner is a dialog of it: no taskbar entry of its own.
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (tmpl.minimiseButton) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

bool isCheckable(ControlKind kind) {
    return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

bool isButtonLike(ControlKind kind) { return kind == ControlKind::Button || isCheckable(kind); }

}  // namespace

QtWindow::QtWindow(QtWindowSystem& system, const WindowTemplate& tmpl, QWidget* owner, TimerMode timers)
    : system_(system),
      template_(tmpl),
      timerMode_(timers),
      owned_(owner != nullptr),
      widget_(std::make_unique<WindowWidget>(QSize(tmpl.width, tmpl.height),
                                             windowFlags(tmpl, owner != nullptr), owner)) {
    widget_->setObjectName(QString::fromStdString(tmpl.name));
    widget_->setWindowTitle(fromGbk(tmpl.title));
    if (!tmpl.icon.empty())
        widget_->setWindowIcon(QIcon(QStringLiteral(":/icons/") + QString::fromStdString(tmpl.icon)));
    widget_->setCloseOnEscape(tmpl.closeOnEscape);
    widget_->onCloseRequest = [this] { system_.closeRequested(*this); };
}

QtWindow::~QtWindow() {
    tray_.reset();
    widget_.reset();
}

// Controls are made parents first; afterwards every sibling group is stacked
// as the template lists it, top first.
bool QtWindow::build() {
    std::vector<const ControlTemplate*> waiting;
    for (const ControlTemplate& c : template_.controls) waiting.push_back(&c);

    while (!waiting.empty()) {
        std::vector<const ControlTemplate*> later;
        for (const ControlTemplate* c : waiting) {
            QWidget* parent = widget_.get();
            if (!c->parent.empty()) {
                const ControlTemplate* holder = template_.control(c->parent);
                if (!holder || !holdsControls(holder->kind)) return false;
                const Control* made = find(c->parent);
                if (!made) {
                    later.push_back(c);
                    continue;
                }
                parent = made->widget;
            }
            Control control{c, nullptr, nullptr, c->enabled};
            if (c->kind != ControlKind::Timer) {
                control.widget = makeControlWidget(*c, parent);
                if (!control.widget) return false;
            }
            controls_.emplace(c->name, control);
        }
        if (later.size() == waiting.size()) return false;  // parents that never come
        waiting.swap(later);
    }

    for (auto it = template_.controls.rbegin(); it != template_.controls.rend(); ++it) {
        if (QWidget* w = find(it->name)->widget) w->raise();
    }

    // Timers last: a template that cannot be built starts none.
    for (auto& [name, control] : controls_) {
        if (control.tmpl->kind == ControlKind::Timer)
            control.timer = new TimerControl(control.tmpl->period, timerMode_, widget_.get());
        connectEvents(control);
    }
    return true;
}

void QtWindow::connectEvents(const Control& control) {
    const std::string_view source = control.tmpl->name;
    const ControlKind kind = control.tmpl->kind;
    if (isButtonLike(kind)) {
        QObject::connect(static_cast<QAbstractButton*>(control.widget), &QAbstractButton::clicked,
                         widget_.get(), [this, source] { raise(source, Event::Clicked); });
    } else if (kind == ControlKind::EditBox) {
        // Program writes raise the event in setText; this is the user's typing.
        QObject::connect(static_cast<QLineEdit*>(control.widget), &QLineEdit::textEdited,
                         widget_.get(), [this, source] { raise(source, Event::ContentChanged); });
    } else if (kind == ControlKind::Spinner) {
        QObject::connect(static_cast<Spinner*>(control.widget), &Spinner::arrowPressed,
                         widget_.get(),
                         [this, source](int step) { raise(source, Event::ArrowPressed, step); });
    } else if (kind == ControlKind::Timer) {
        QObject::connect(control.timer, &TimerControl::elapsed, widget_.get(),
                         [this, source] { raise(source, Event::Elapsed); });
    }
}

const QtWindow::Control* QtWindow::find(std::string_view control) const {
    auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : &it->second;
}

QtWindow::Control* QtWindow::find(std::string_view control) {
    auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : &it->second;
}

bool QtWindow::raise(std::string_view source, Event event, int argument) {
    if (destroyed_) return true;
    return system_.deliver(*this, source, event, argument);
}

// --- Controls ---------------------------------------------------------------

Text QtWindow::text(std::string_view name) const {
    const Control* c = find(name);
    if (!c || !c->widget) return {};
    switch (c->tmpl->kind) {
        case ControlKind::EditBox: return toGbk(static_cast<QLineEdit*>(c->widget)->text());
        case ControlKind::Button:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: return toGbk(static_cast<QAbstractButton*>(c->widget)->text());
        case ControlKind::GroupBox: return toGbk(static_cast<QGroupBox*>(c->widget)->title());
        case ControlKind::Label:
        case ControlKind::TransparentLabel: {
            auto* wrapped = qobject_cast<WrappedLabel*>(c->widget);
            QString shown = wrapped ? wrapped->text() : static_cast<QLabel*>(c->widget)->text();
            return toGbk(shown.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        }
        case ControlKind::ComboBox: {
            auto* list = static_cast<QComboBox*>(c->widget);
            return list->currentIndex() < 0 ? Text{} : toGbk(list->currentText());
        }
        default: return {};
    }
}

void QtWindow::setText(std::string_view name, const Text& text) {
    const Control* c = find(name);
    if (destroyed_ || !c || !c->widget) return;
    const QString shown = fromGbk(text);
    switch (c->tmpl->kind) {
        case ControlKind::EditBox: {
            auto* edit = static_cast<QLineEdit*>(c->widget);
            if (auto* limit = qobject_cast<const GbkTypingLimit*>(edit->validator()))
                const_cast<GbkTypingLimit*>(limit)->allowProgramText(shown);
            // QLineEdit stays silent when the text does not change: the event
            // is raised here, once, for every write.
            edit->setText(shown);
            raise(c->tmpl->name, Event::ContentChanged);
            return;
        }
        case ControlKind::Button:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: static_cast<QAbstractButton*>(c->widget)->setText(shown); return;
        case ControlKind::GroupBox: static_cast<QGroupBox*>(c->widget)->setTitle(shown); return;
        case ControlKind::Label:
        case ControlKind::TransparentLabel:
            if (auto* wrapped = qobject_cast<WrappedLabel*>(c->widget)) {
                wrapped->setText(withQtLineBreaks(shown));
            } else {
                static_cast<QLabel*>(c->widget)->setText(withQtLineBreaks(shown));
            }
            return;
        default: return;
    }
}

bool QtWindow::isEnabled(std::string_view name) const {
    const Control* c = find(name);
    return c && c->enabled;
}

void QtWindow::setEnabled(std::string_view name, bool enabled) {
    Control* c = find(name);
    if (destroyed_ || !c) return;
    c->enabled = enabled;
    if (c->widget) c->widget->setEnabled(enabled);
}

int QtWindow::checked(std::string_view name) const {
    const Control* c = find(name);
    if (!c || !isCheckable(c->tmpl->kind)) return 0;
    return static_cast<QAbstractButton*>(c->widget)->isChecked() ? 1 : 0;
}

int QtWindow::currentSelection(std::string_view name) const {
    const Control* c = find(name);
    if (!c || c->tmpl->kind != ControlKind::ComboBox) return -1;
    return static_cast<QComboBox*>(c->widget)->currentIndex();
}

int QtWindow::itemValueAt(std::string_view name, int index) const {
    const Control* c = find(name);
    if (!c || c->tmpl->kind != ControlKind::ComboBox) return -1;
    return pickListValueAt(*static_cast<QComboBox*>(c->widget), index);
}

int QtWindow::period(std::string_view name) const {
    const Control* c = find(name);
    return c && c->timer ? c->timer->period() : 0;
}

void QtWindow::setPeriod(std::string_view name, int milliseconds) {
    const Control* c = find(name);
    if (destroyed_ || !c || !c->timer) return;
    c->timer->setPeriod(milliseconds);
}

QWidget* QtWindow::controlWidget(std::string_view name) const {
    const Control* c = find(name);
    return c ? c->widget : nullptr;
}

bool QtWindow::elapseTimer(std::string_view name) {
    const Control* c = find(name);
    return !destroyed_ && c && c->timer && c->timer->elapse();
}

// --- Window -----------------------------------------------------------------

bool QtWindow::isVisible() const { return !destroyed_ && widget_->isVisible(); }

void QtWindow::setVisible(bool visible) {
    if (destroyed_) return;
    if (!visible) {
        widget_->hide();
        return;
    }
    // Showing keeps the window state, minimised included. Activating a
    // minimised window would make the window manager restore it.
    widget_->show();
    if (!(widget_->windowState() & Qt::WindowMinimized)) {
        widget_->raise();
        widget_->activateWindow();
    }
}

bool QtWindow::windowEnabled() const { return widget_->isEnabled(); }

void QtWindow::setWindowEnabled(bool enabled) {
    if (!destroyed_) widget_->setEnabled(enabled);
}

void QtWindow::showCentred() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    // move() places the frame's top-left corner.
    widget_->move(area.x() + centredOrigin(area.width(), template_.width),
                  area.y() + centredOrigin(area.height(), template_.height));
    setVisible(true);
}

void QtWindow::setTrayIcon(const QString& iconFile, const QString& tip) {
    if (destroyed_) return;
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        trayClicks_ = std::make_unique<TrayClicks>(QApplication::doubleClickInterval());
        QObject::connect(tray_.get(), &QSystemTrayIcon::activated, widget_.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) { onTrayActivated(reason); });
    }
    tray_->setIcon(QIcon(iconFile));
    tray_->setToolTip(tip);
    tray_->show();
}

void QtWindow::onTrayActivated(int reason) {
    const auto now = QDeadlineTimer::current().deadline();
    const auto activation = static_cast<QSystemTrayIcon::ActivationReason>(reason);
    for (int type : trayClicks_->typesFor(activation, now)) {
        if (destroyed_) return;
        raise({}, Event::Tray, type);
    }
}

void QtWindow::tearDown() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& [name, control] : controls_) {
        if (control.timer) control.timer->halt();
    }
    if (tray_) tray_->hide();
    widget_->hide();
}

}  // namespace lz::ui::qt
