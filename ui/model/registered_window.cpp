#include "registered_window.h"

#include "window_registry.h"

namespace lz::ui {

RegisteredWindow::RegisteredWindow(WindowRegistry& registry, const WindowTemplate& tmpl)
    : registry_(registry), template_(tmpl), periods_(tmpl.controls.size(), 0) {}

RegisteredWindow::~RegisteredWindow() = default;

void RegisteredWindow::reportMisuse(std::string_view, const char*) const {}

// The slot index is a pointer distance, so control() has to return an element of
// template_.controls itself. Controls of every kind have a slot, which keeps the indexes equal:
// the third control uses slot 2 even if the first two are labels.
int* RegisteredWindow::periodSlot(std::string_view control) {
    const ControlTemplate* c = template_.control(control);
    if (!c || c->kind != ControlKind::Timer) return nullptr;
    return &periods_[static_cast<std::size_t>(c - template_.controls.data())];
}

void RegisteredWindow::startTemplateTimers() {
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
        const ControlTemplate& c = template_.controls[i];
        // A timer listed with period 0 stays stopped until setPeriod gives it a period. Starting
        // here bypasses setPeriod, so no start makes the display timers restart.
        if (c.kind != ControlKind::Timer || c.period <= 0) continue;
        periods_[i] = c.period;
        startTimer(c.name, c.period);
    }
}

bool RegisteredWindow::raise(std::string_view source, Event event, int argument) {
    return registry_.deliver(*this, source, event, argument);
}

bool RegisteredWindow::closeRequested() { return registry_.closeRequested(*this); }

// --- Controls ---------------------------------------------------------------

Text RegisteredWindow::text(std::string_view control) const { return nativeText(control); }

void RegisteredWindow::setText(std::string_view control, const Text& text) {
    const ControlTemplate* c = template_.control(control);
    if (!c) return reportMisuse(control, nullptr);
    if (destroyed_) return;
    // The native write comes first so that the content-changed handler already reads the new text.
    setNativeText(c->name, text);
    if (c->kind == ControlKind::EditBox) raise(c->name, Event::ContentChanged);
}

bool RegisteredWindow::isEnabled(std::string_view control) const { return nativeEnabled(control); }

void RegisteredWindow::setEnabled(std::string_view control, bool enabled) {
    if (!template_.control(control)) return reportMisuse(control, nullptr);
    if (!destroyed_) setNativeEnabled(control, enabled);
}

int RegisteredWindow::checked(std::string_view control) const { return nativeChecked(control); }

int RegisteredWindow::currentSelection(std::string_view control) const {
    return nativeSelection(control);
}

// The chosen button is checked first: a toolkit that keeps its group
// exclusive itself refuses to clear the one checked button of a group.
void RegisteredWindow::choose(std::string_view radioButton) {
    const ControlTemplate* c = template_.control(radioButton);
    if (!c) return reportMisuse(radioButton, nullptr);
    if (c->kind != ControlKind::RadioButton) return reportMisuse(radioButton, "choosing");
    if (destroyed_) return;
    setNativeChecked(radioButton, true);
    for (const ControlTemplate& other : template_.controls) {
        if (other.kind == ControlKind::RadioButton && other.name != radioButton)
            setNativeChecked(other.name, false);
    }
    raise(radioButton, Event::Clicked);
}

void RegisteredWindow::press(std::string_view button) {
    const ControlTemplate* c = template_.control(button);
    if (!c) return reportMisuse(button, nullptr);
    if (c->kind != ControlKind::Button) return reportMisuse(button, "pressing");
    raise(button, Event::Clicked);
}

void RegisteredWindow::select(std::string_view list, int index) {
    const ControlTemplate* c = template_.control(list);
    if (!c) return reportMisuse(list, nullptr);
    if (c->kind != ControlKind::ComboBox) return reportMisuse(list, "selecting");
    if (destroyed_ || index < 0 || index >= static_cast<int>(c->items.size())) return;
    setNativeSelection(list, index);
}

int RegisteredWindow::itemValueAt(std::string_view control, int index) const {
    const ControlTemplate* c = template_.control(control);
    if (!c) {
        reportMisuse(control, nullptr);
        return -1;
    }
    if (index < 0 || index >= static_cast<int>(c->items.size())) return -1;
    return c->items[static_cast<std::size_t>(index)].value;
}

int RegisteredWindow::period(std::string_view control) const {
    const ControlTemplate* c = template_.control(control);
    if (!c) {
        reportMisuse(control, nullptr);
        return 0;
    }
    if (destroyed_ || c->kind != ControlKind::Timer) return 0;
    return periods_[static_cast<std::size_t>(c - template_.controls.data())];
}

void RegisteredWindow::setPeriod(std::string_view control, int milliseconds) {
    int* stored = periodSlot(control);
    if (!stored) return reportMisuse(control, template_.control(control) ? "a period" : nullptr);
    if (destroyed_) return;
    const int period = milliseconds < 0 ? 0 : milliseconds;
    // Compared after the clamp: writing -5 to a stopped timer becomes 0, equals the stored 0 and
    // ends here.
    if (period == *stored) return;
    *stored = period;
    const ControlTemplate& timer = *template_.control(control);
    if (period > 0) {
        startTimer(timer.name, period);
        // A display timer's own start leaves the other timers alone; only a timer of the other
        // sort sets the phase.
        if (!timer.refreshesDisplay) restartDisplayTimers();
    } else {
        stopTimer(timer.name);
    }
}

void RegisteredWindow::restartDisplayTimers() {
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
        const ControlTemplate& c = template_.controls[i];
        if (c.kind == ControlKind::Timer && c.refreshesDisplay && periods_[i] > 0) {
            startTimer(c.name, periods_[i]);
        }
    }
}

// --- Window -----------------------------------------------------------------

bool RegisteredWindow::isVisible() const { return !destroyed_ && nativeVisible(); }

void RegisteredWindow::setVisible(bool visible) {
    if (!destroyed_) setNativeVisible(visible);
}

void RegisteredWindow::minimise() {
    if (!destroyed_) minimiseNative();
}

bool RegisteredWindow::windowEnabled() const { return !destroyed_ && nativeWindowEnabled(); }

void RegisteredWindow::setWindowEnabled(bool enabled) {
    if (!destroyed_) setNativeWindowEnabled(enabled);
}

}  // namespace lz::ui
