#include "memory_window.h"

#include <stdexcept>
#include <string>

#include "memory_window_system.h"
#include "ui/model/menu_entries.h"

namespace lz::ui {

MemoryWindow::MemoryWindow(MemoryWindowSystem& system, const WindowTemplate& tmpl, bool modal)
    : system_(system), template_(tmpl), modal_(modal) {
    controls_.reserve(tmpl.controls.size());
    for (const ControlTemplate& c : tmpl.controls) {
        ControlState state;
        state.text = c.text;
        state.enabled = c.enabled;
        state.checked = c.checked;
        state.selection = c.selection;
        controls_.push_back(std::move(state));
    }
    // Timers with a period run from the window's creation.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        if (c.kind == ControlKind::Timer && c.period > 0) {
            controls_[i].period = c.period;
            startTimer(controls_[i]);
        }
    }
}

std::size_t MemoryWindow::indexOf(std::string_view control) const {
    const ControlTemplate* c = template_.control(control);
    if (!c) {
        throw std::invalid_argument("no control named " + std::string(control) + " in " +
                                    template_.name);
    }
    return static_cast<std::size_t>(c - template_.controls.data());
}

const ControlTemplate& MemoryWindow::templateOf(std::string_view control) const {
    return template_.controls[indexOf(control)];
}

const ControlTemplate& MemoryWindow::requireKind(std::string_view control, ControlKind kind,
                                             const char* action) const {
    const ControlTemplate& c = templateOf(control);
    if (c.kind != kind) {
        throw std::invalid_argument(std::string(action) + " does not apply to " +
                                    std::string(control));
    }
    return c;
}

bool MemoryWindow::takesInput() const {
    return !destroyed_ && visible_ && !minimised_ && windowEnabled_;
}

bool MemoryWindow::raise(std::string_view source, Event event, int argument) {
    return system_.raise(*this, source, event, argument);
}

void MemoryWindow::startTimer(ControlState& state) {
    state.dueAt = system_.now() + state.period;
    state.startOrder = system_.nextTimerOrder();
}

// --- Controls ---------------------------------------------------------------

Text MemoryWindow::text(std::string_view control) const {
    const std::size_t i = indexOf(control);
    const ControlTemplate& c = template_.controls[i];
    if (c.kind == ControlKind::ComboBox) {
        const int s = controls_[i].selection;
        return s >= 0 && s < static_cast<int>(c.items.size()) ? c.items[s].text : Text{};
    }
    return controls_[i].text;
}

// An edit box raises its content-changed event on every write, also when the
// text stays the same; the handler runs before the write returns.
void MemoryWindow::setText(std::string_view control, const Text& text) {
    const std::size_t i = indexOf(control);
    controls_[i].text = text;
    if (template_.controls[i].kind == ControlKind::EditBox) {
        ++controls_[i].contentChanged;
        raise(template_.controls[i].name, Event::ContentChanged);
    }
}

bool MemoryWindow::isEnabled(std::string_view control) const {
    return controls_[indexOf(control)].enabled;
}

void MemoryWindow::setEnabled(std::string_view control, bool enabled) {
    controls_[indexOf(control)].enabled = enabled;
}

int MemoryWindow::checked(std::string_view control) const {
    const std::size_t i = indexOf(control);
    const ControlKind kind = template_.controls[i].kind;
    const bool checkable = kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
    return checkable && controls_[i].checked ? 1 : 0;
}

int MemoryWindow::currentSelection(std::string_view control) const {
    const std::size_t i = indexOf(control);
    return template_.controls[i].kind == ControlKind::ComboBox ? controls_[i].selection : -1;
}

int MemoryWindow::itemValueAt(std::string_view control, int index) const {
    const ControlTemplate& c = templateOf(control);
    if (index < 0 || index >= static_cast<int>(c.items.size())) return -1;
    return c.items[static_cast<std::size_t>(index)].value;
}

int MemoryWindow::period(std::string_view control) const {
    return controls_[indexOf(control)].period;
}

void MemoryWindow::setPeriod(std::string_view control, int milliseconds) {
    requireKind(control, ControlKind::Timer, "a period");
    ControlState& state = controls_[indexOf(control)];
    const int stored = milliseconds < 0 ? 0 : milliseconds;
    if (stored == state.period) return;
    state.period = stored;
    if (stored > 0) startTimer(state);
}

// --- Window -----------------------------------------------------------------

void MemoryWindow::setVisible(bool visible) {
    if (destroyed_) return;
    visible_ = visible;
    if (visible) {
        system_.active_ = this;
    } else if (system_.active_ == this) {
        system_.active_ = nullptr;
    }
}

void MemoryWindow::setMinimised(bool minimised) {
    minimised_ = minimised;
}

// --- What the user does -----------------------------------------------------

bool MemoryWindow::click(std::string_view control) {
    const ControlTemplate& c = templateOf(control);
    ControlState& state = controls_[indexOf(control)];
    if (c.kind != ControlKind::Button && c.kind != ControlKind::RadioButton &&
        c.kind != ControlKind::CheckBox) {
        throw std::invalid_argument(std::string(control) + " cannot be clicked");
    }
    if (!takesInput() || !state.enabled) return false;
    if (c.kind == ControlKind::RadioButton) {
        // The radio buttons of a window form one group.
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (template_.controls[i].kind == ControlKind::RadioButton) controls_[i].checked = false;
        }
        state.checked = true;
    } else if (c.kind == ControlKind::CheckBox) {
        state.checked = !state.checked;
    }
    raise(c.name, Event::Clicked);
    system_.processPosted();
    return true;
}

bool MemoryWindow::type(std::string_view control, const Text& text) {
    const ControlTemplate& c = requireKind(control, ControlKind::EditBox, "typing");
    ControlState& state = controls_[indexOf(control)];
    if (!takesInput() || !state.enabled) return false;
    if (c.maxTypedBytes > 0 && text.size() > static_cast<std::size_t>(c.maxTypedBytes)) {
        return false;
    }
    state.text = text;
    ++state.contentChanged;
    raise(c.name, Event::ContentChanged);
    system_.processPosted();
    return true;
}

bool MemoryWindow::pressArrow(std::string_view control, int direction) {
    const ControlTemplate& c = requireKind(control, ControlKind::Spinner, "an arrow press");
    if (!takesInput() || !controls_[indexOf(control)].enabled) return false;
    raise(c.name, Event::ArrowPressed, direction > 0 ? +1 : -1);
    system_.processPosted();
    return true;
}

bool MemoryWindow::select(std::string_view control, int index) {
    const ControlTemplate& c = requireKind(control, ControlKind::ComboBox, "selecting");
    ControlState& state = controls_[indexOf(control)];
    if (!takesInput() || !state.enabled) return false;
    if (index < 0 || index >= static_cast<int>(c.items.size())) return false;
    state.selection = index;
    return true;
}

// A popup menu is not part of the window: it takes a choice even while the
// window is hidden or disabled, as the tray menu does.
bool MemoryWindow::choose(std::string_view menuItem) {
    if (destroyed_ || openMenu_.empty()) return false;
    for (const MenuItemTemplate* entry : popupEntries(template_, openMenu_)) {
        if (entry->name != menuItem) continue;
        if (entry->text == "-" || !entry->enabled) return false;
        openMenu_.clear();
        raise(entry->name, Event::Selected);
        system_.processPosted();
        return true;
    }
    return false;
}

bool MemoryWindow::requestClose() {
    if (destroyed_) return false;
    const bool mayClose = raise("", Event::CanClose);
    if (!destroyed_ && mayClose) system_.destroy(*this);
    system_.processPosted();
    return destroyed_;
}

bool MemoryWindow::trayEvent(int type) {
    if (destroyed_ || !trayIcon_) return false;
    raise("", Event::Tray, type);
    system_.processPosted();
    return true;
}

int MemoryWindow::contentChangedCount(std::string_view control) const {
    return controls_[indexOf(control)].contentChanged;
}

}  // namespace lz::ui
