/*
 * Turns a window template into live Qt widgets and carries traffic both ways: text, states and
 * timer commands come in through the native overrides, and user actions go out through raise().
 * build() fills controls_ once; later calls look a control up there by name, and an unknown name
 * is ignored or answered with a neutral value. Edit box text written to a hidden window waits in
 * that table until setNativeVisible() puts it into the box. Tray activations and menu choices
 * leave by the same raise(). tearDown() only silences and hides the window, while the destructor
 * frees it.
 */
#include "qt_window.h"

#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include "control_factory.h"
#include "focus_chain.h"
#include "gbk_text.h"
#include "gbk_typing_limit.h"
#include "qt_window_system.h"
#include "spinner.h"
#include "ticking_box.h"
#include "tray_clicks.h"
#include "tray_menu.h"
#include "ui/model/control_kinds.h"
#include "window_accessible.h"
#include "window_widget.h"
#include "wrapped_label.h"

namespace lz::ui::qt {
namespace {

Qt::WindowFlags windowFlags(const WindowTemplate& tmpl, bool owned) {
    // A window with an owner is a dialog of it: no taskbar entry of its own.
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint switches off Qt's default title bar hints, so only the buttons named
    // here appear; the minimise button has to be added explicitly.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (tmpl.minimiseButton) flags |= Qt::WindowMinimizeButtonHint;
    if (tmpl.onTopWithoutFocus) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

}  // namespace

QtWindow::QtWindow(QtWindowSystem& system, const WindowTemplate& tmpl, QWidget* owner)
    : RegisteredWindow(system, tmpl),
      system_(system),
      widget_(std::make_unique<WindowWidget>(QSize(tmpl.width, tmpl.height),
                                             windowFlags(tmpl, owner != nullptr), owner)) {
    installWindowAccessible();
    widget_->setObjectName(QString::fromStdString(tmpl.name));
    widget_->setWindowTitle(fromGbk(tmpl.title));
    // Shown over the user's work, which keeps the keyboard.
    if (tmpl.onTopWithoutFocus) widget_->setAttribute(Qt::WA_ShowWithoutActivating);
    if (!tmpl.icon.empty())
        widget_->setWindowIcon(
            QIcon(QStringLiteral(":/icons/") + QString::fromStdString(tmpl.icon)));
    widget_->setCloseOnEscape(tmpl.closeOnEscape);
    widget_->onCloseRequest = [this] { closeRequested(); };
}

// Left to themselves the members would go in reverse order, trayClicks_ before the icon whose
// signal reads it and controls_ before the widgets it points to. The explicit resets turn that
// round.
QtWindow::~QtWindow() {
    tray_.reset();
    widget_.reset();
}

// One control at a time in the plan's order, which puts every parent before
// the controls inside it; then the siblings are stacked as the plan says.
bool QtWindow::build(const WindowPlan& plan) {
    const std::vector<ControlTemplate>& table = windowTemplate().controls;
    for (const ControlStep& step : plan.steps) {
        const ControlTemplate& c = *step.control;
        Control control{&c, nullptr, nullptr, c.enabled, std::nullopt};
        if (isShown(c.kind)) {
            // The parent's entry is dereferenced unchecked, so the plan has to list the parent
            // earlier and it has to be a control with a widget. A step without a parent goes
            // directly into the window.
            QWidget* parent = step.parent ? find(table[*step.parent].name)->widget : widget_.get();
            control.widget = makeControlWidget(step, parent);
            // On failure no signal is connected and no timer exists yet; the window must not be
            // used further.
            if (!control.widget) return false;
        }
        // Names have to be unique within a table, as emplace() keeps the first entry and ignores a
        // second of the same name.
        controls_.emplace(c.name, control);
    }
    // Each raise() puts a widget above all its siblings, so the last index ends on top: the order
    // 2, 0, 1 leaves control 1 uppermost. Timers have no widget and must not be listed.
    for (std::size_t index : plan.raiseOrder) find(table[index].name)->widget->raise();
    applyFocusOrder(windowTemplate(),
                    [this](std::string_view name) { return controlWidget(name); });

    // Timers last; the registry starts them.
    for (auto& [name, control] : controls_) {
        if (control.tmpl->kind == ControlKind::Timer) {
            control.timer = system_.desktop().makeTimer(widget_.get());
            control.timer->setObjectName(QString::fromStdString(name));
        }
        connectEvents(control);
    }
    return true;
}

// The lambdas hold a view of the template's name, not a copy, so the template has to outlive the
// widgets. With the window's widget as context, Qt drops these connections when that widget is
// destroyed.
void QtWindow::connectEvents(const Control& control) {
    const std::string_view source = control.tmpl->name;
    const ControlKind kind = control.tmpl->kind;
    if (isButtonLike(kind)) {
        // clicked comes from a press of the button, whereas toggled would also fire when code
        // changes the check state.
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

// --- Controls ---------------------------------------------------------------

QString QtWindow::editText(const Control& control) {
    // Has to mirror writeEdit(): a TickingBox is written with showText() and so read with
    // shownText(), other edit boxes through QLineEdit itself.
    if (auto* ticking = qobject_cast<TickingBox*>(control.widget)) return ticking->shownText();
    return static_cast<QLineEdit*>(control.widget)->text();
}

void QtWindow::writeEdit(const Control& control, const QString& text) {
    if (auto* ticking = qobject_cast<TickingBox*>(control.widget)) {
        ticking->showText(text);
        return;
    }
    static_cast<QLineEdit*>(control.widget)->setText(text);
}

Text QtWindow::nativeText(std::string_view name) const {
    const Control* c = find(name);
    if (!c || !c->widget) return {};
    switch (c->tmpl->kind) {
        // Waiting text outranks the box's own. If the box holds 12:00 and 12:01 was written while
        // the window was hidden, the answer is 12:01 although the widget still has the old text.
        case ControlKind::EditBox: return toGbk(c->hiddenText ? *c->hiddenText : editText(*c));
        case ControlKind::Button:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: return toGbk(static_cast<QAbstractButton*>(c->widget)->text());
        case ControlKind::GroupBox: return toGbk(static_cast<QGroupBox*>(c->widget)->title());
        case ControlKind::Label:
        case ControlKind::TransparentLabel: {
            auto* wrapped = qobject_cast<WrappedLabel*>(c->widget);
            QString shown = wrapped ? wrapped->text() : static_cast<QLabel*>(c->widget)->text();
            // Lines are parted by a bare line feed in the label and by a carriage return and line
            // feed in the result, so a two-line label reads back one character longer than it is
            // stored.
            return toGbk(shown.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        }
        case ControlKind::ComboBox: {
            auto* list = static_cast<QComboBox*>(c->widget);
            return list->currentIndex() < 0 ? Text{} : toGbk(list->currentText());
        }
        default: return {};
    }
}

void QtWindow::setNativeText(std::string_view name, const Text& text) {
    Control* c = find(name);
    if (!c || !c->widget) return;
    const QString shown = fromGbk(text);
    switch (c->tmpl->kind) {
        case ControlKind::EditBox: {
            auto* edit = static_cast<QLineEdit*>(c->widget);
            // The limit hears of the text before either path below, so a text that waits needs no
            // second announcement when it is finally written. validator() gives out a const
            // pointer, hence the cast.
            if (auto* limit = qobject_cast<const GbkTypingLimit*>(edit->validator()))
                const_cast<GbkTypingLimit*>(limit)->allowProgramText(shown);
            // Each hidden write replaces the one before, so only the last is ever laid out. Qt
            // counts a minimised window as visible, and its boxes are written at once.
            if (!widget_->isVisible()) {
                c->hiddenText = shown;
                return;
            }
            // A text still waiting would otherwise outrank this newer one in nativeText().
            c->hiddenText.reset();
            // The user's edits are heard through textEdited, so this write
            // raises nothing here.
            writeEdit(*c, shown);
            return;
        }
        case ControlKind::Button:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
            static_cast<QAbstractButton*>(c->widget)->setText(shown);
            return;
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

// Answers from the stored flag because QWidget::isEnabled() is also false while a parent is
// disabled: with the whole window disabled, every control would seem to be. Timers, which have no
// widget, keep a flag too.
bool QtWindow::nativeEnabled(std::string_view name) const {
    const Control* c = find(name);
    return c && c->enabled;
}

void QtWindow::setNativeEnabled(std::string_view name, bool enabled) {
    Control* c = find(name);
    if (!c) return;
    c->enabled = enabled;
    if (c->widget) c->widget->setEnabled(enabled);
}

int QtWindow::nativeChecked(std::string_view name) const {
    const Control* c = find(name);
    // The kind is checked before the cast, which is valid only for buttons; anything not checkable
    // counts as unchecked.
    if (!c || !isCheckable(c->tmpl->kind)) return 0;
    return static_cast<QAbstractButton*>(c->widget)->isChecked() ? 1 : 0;
}

int QtWindow::nativeSelection(std::string_view name) const {
    const Control* c = find(name);
    if (!c || c->tmpl->kind != ControlKind::ComboBox) return -1;
    return static_cast<QComboBox*>(c->widget)->currentIndex();
}

void QtWindow::startTimer(std::string_view name, int milliseconds) {
    if (const Control* c = find(name); c && c->timer) c->timer->start(milliseconds);
}

void QtWindow::stopTimer(std::string_view name) {
    if (const Control* c = find(name); c && c->timer) c->timer->stop();
}

QWidget* QtWindow::controlWidget(std::string_view name) const {
    const Control* c = find(name);
    return c ? c->widget : nullptr;
}

// --- Window -----------------------------------------------------------------

bool QtWindow::nativeVisible() const { return widget_->isVisible(); }

void QtWindow::setNativeVisible(bool visible) {
    if (!visible) {
        widget_->hide();
        return;
    }
    // Comes before show(), so that the window never appears with outdated text.
    showHiddenTexts();
    // Showing keeps the window state, minimised included. Activating a
    // minimised window would make the window manager restore it.
    widget_->show();
    if (!(widget_->windowState() & Qt::WindowMinimized)) {
        widget_->raise();
        if (!windowTemplate().onTopWithoutFocus) widget_->activateWindow();
    }
}

// Writes to the boxes directly, since setNativeText() would only store the text again while the
// window still counts as hidden.
void QtWindow::showHiddenTexts() {
    for (auto& [name, control] : controls_) {
        if (!control.hiddenText) continue;
        writeEdit(control, *control.hiddenText);
        control.hiddenText.reset();
    }
}

bool QtWindow::nativeWindowEnabled() const { return widget_->isEnabled(); }

// Disabling the window disables its children with it, but Qt remembers those disabled in their own
// right, so enabling it again does not wake them.
void QtWindow::setNativeWindowEnabled(bool enabled) { widget_->setEnabled(enabled); }

void QtWindow::minimiseNative() {
    // Adds the minimised bit and keeps the others, such as maximised. On a hidden window the state
    // takes effect at the next show.
    widget_->setWindowState(widget_->windowState() | Qt::WindowMinimized);
}

// Unlike setNativeVisible(), this restores a minimised window and takes the focus even for a
// window marked onTopWithoutFocus. A hidden window that is not minimised stays hidden.
void QtWindow::bringForward() {
    if (widget_->windowState() & Qt::WindowMinimized) {
        widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
        widget_->show();
    }
    widget_->raise();
    widget_->activateWindow();
}

void QtWindow::showFirst() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The primary screen need not start at 0,0 of the virtual desktop: if it begins at x 1920,
    // that offset is added to the centred position. Without a screen the empty rectangle gives
    // offset 0 and size 0.
    const QRect area = screen ? screen->geometry() : QRect();
    // move() places the frame's top-left corner.
    widget_->move(area.x() + centredOrigin(area.width(), windowTemplate().width),
                  area.y() + centredOrigin(area.height(), windowTemplate().height));
    setVisible(true);
}

void QtWindow::placeTrayIcon(std::string_view icon, const Text& tip, bool) {
    // The first call creates the icon and connects it once, so an activation is not handled twice;
    // later calls only change picture and tip. Whether an icon exists is told by tray_, not by the
    // last argument.
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        trayClicks_ = std::make_unique<TrayClicks>(QApplication::doubleClickInterval());
        QObject::connect(
            tray_.get(), &QSystemTrayIcon::activated, widget_.get(),
            [this](QSystemTrayIcon::ActivationReason reason) { onTrayActivated(reason); });
    }
    tray_->setIcon(
        QIcon(QStringLiteral(":/icons/") + QString::fromUtf8(icon.data(), qsizetype(icon.size()))));
    tray_->setToolTip(fromGbk(tip));
    tray_->show();
}

// One activation can yield several event types, raised in turn. A handler may destroy the window
// in between, so that is checked before each one and the rest are dropped. The time is in
// milliseconds on Qt's own timer clock, not the time of day.
void QtWindow::onTrayActivated(int reason) {
    const auto now = QDeadlineTimer::current().deadline();
    const auto activation = static_cast<QSystemTrayIcon::ActivationReason>(reason);
    for (int type : trayClicks_->typesFor(activation, now)) {
        if (isDestroyed()) return;
        raise({}, Event::Tray, type);
    }
}

void QtWindow::popUpMenu(const MenuItemTemplate&,
                         const std::vector<const MenuItemTemplate*>& entries) {
    QMenu& menu = system_.newTrayMenu(entries);
    QObject::connect(&menu, &QMenu::triggered, widget_.get(), [this](QAction* action) {
        // The name is copied because the queued call runs later, when the action may no longer
        // exist.
        const std::string item = action->objectName().toStdString();
        // The choice arrives after the menu has closed; it is dropped when the
        // window has been freed meanwhile.
        QMetaObject::invokeMethod(
            widget_.get(), [this, item] { raise(item, Event::Selected); }, Qt::QueuedConnection);
    });
    // popup() returns at once, unlike exec(), so the choice can only arrive through the connection
    // above. The size hint stands in for the size of a menu not yet shown.
    menu.popup(trayMenuOrigin(QCursor::pos(), menu.sizeHint()));
}

// Deletes nothing, as the call may come from a handler started by one of these very widgets; they
// are freed in the destructor. Timers stop first, so none elapses on a window already hidden.
void QtWindow::tearDown() {
    for (auto& [name, control] : controls_) {
        if (control.timer) control.timer->stop();
    }
    if (tray_) tray_->hide();
    widget_->hide();
}

}  // namespace lz::ui::qt
