/*
 * Holds a window's state in plain fields and plays both sides of it: the primitives the program
 * calls, and the actions a user takes. A user action checks its target, changes the state, raises
 * the event and then lets the system run its posted requests, so a caller sees the finished
 * result. Timers are just fields here; MemoryWindowSystem::advance reads them and raises Elapsed.
 * The active window, the popup records and the timer order are shared through system_.
 */
#include "memory_window.h"

#include <stdexcept>
#include <string>

#include "memory_window_system.h"
#include "ui/model/control_kinds.h"
#include "ui/model/menu_entries.h"

namespace lz::ui {

MemoryWindow::MemoryWindow(MemoryWindowSystem& system, const WindowTemplate& tmpl)
    : RegisteredWindow(system, tmpl), system_(system) {
    controls_.reserve(tmpl.controls.size());
    // controls_ runs parallel to the template's controls: the same index names the same control in
    // both, which indexOf and advance depend on.
    for (const ControlTemplate& c : tmpl.controls) {
        ControlState state;
        state.text = c.text;
        state.enabled = c.enabled;
        state.checked = c.checked;
        state.selection = c.selection;
        controls_.push_back(std::move(state));
    }
}

std::size_t MemoryWindow::indexOf(std::string_view control) const {
    const WindowTemplate& tmpl = windowTemplate();
    const ControlTemplate* c = tmpl.control(control);
    if (!c) {
        throw std::invalid_argument("no control named " + std::string(control) + " in " +
                                    tmpl.name);
    }
    // Pointer distance gives the index, so the third control yields 2. This needs control() to
    // point into tmpl.controls itself, not at a copy.
    return static_cast<std::size_t>(c - tmpl.controls.data());
}

const ControlTemplate& MemoryWindow::templateOf(std::string_view control) const {
    return windowTemplate().controls[indexOf(control)];
}

const ControlTemplate& MemoryWindow::requireKind(std::string_view control, ControlKind kind,
                                                 const char* action) const {
    const ControlTemplate& c = templateOf(control);
    if (c.kind != kind) reportMisuse(control, action);
    return c;
}

void MemoryWindow::reportMisuse(std::string_view control, const char* action) const {
    // A null action stands for a name the template lacks, and indexOf then throws its own message.
    // If the name does exist, the throw below still ends the call.
    if (!action) indexOf(control);  // throws for the missing name
    throw std::invalid_argument(std::string(action ? action : "this") + " does not apply to " +
                                std::string(control));
}

bool MemoryWindow::takesInput() const {
    return !isDestroyed() && visible_ && !minimised_ && windowEnabled_;
}

// --- Primitives -------------------------------------------------------------

Text MemoryWindow::nativeText(std::string_view control) const {
    const std::size_t i = indexOf(control);
    const ControlTemplate& c = windowTemplate().controls[i];
    if (c.kind == ControlKind::ComboBox) {
        // A list's text comes from its chosen item, not from state.text. With three items, a
        // selection of -1 or 3 gives an empty text.
        const int s = controls_[i].selection;
        return s >= 0 && s < static_cast<int>(c.items.size()) ? c.items[s].text : Text{};
    }
    return controls_[i].text;
}

void MemoryWindow::setNativeText(std::string_view control, const Text& text) {
    const std::size_t i = indexOf(control);
    controls_[i].text = text;
    // Counts the write without raising ContentChanged here; type() does both itself.
    if (windowTemplate().controls[i].kind == ControlKind::EditBox) ++controls_[i].contentChanged;
}

bool MemoryWindow::nativeEnabled(std::string_view control) const {
    return controls_[indexOf(control)].enabled;
}

void MemoryWindow::setNativeEnabled(std::string_view control, bool enabled) {
    controls_[indexOf(control)].enabled = enabled;
}

int MemoryWindow::nativeChecked(std::string_view control) const {
    const std::size_t i = indexOf(control);
    // The conditional covers the whole && expression: a control that is not checkable reads 0 even
    // if its checked flag is set.
    return isCheckable(windowTemplate().controls[i].kind) && controls_[i].checked ? 1 : 0;
}

int MemoryWindow::nativeSelection(std::string_view control) const {
    const std::size_t i = indexOf(control);
    return windowTemplate().controls[i].kind == ControlKind::ComboBox ? controls_[i].selection : -1;
}

void MemoryWindow::setNativeChecked(std::string_view control, bool checked) {
    controls_[indexOf(control)].checked = checked;
}

void MemoryWindow::setNativeSelection(std::string_view control, int index) {
    controls_[indexOf(control)].selection = index;
}

void MemoryWindow::startTimer(std::string_view timer, int milliseconds) {
    // Starting a running timer again replaces its period and due time and moves it behind others
    // due at the same moment. At time 1000, a period of 250 falls due at 1250.
    ControlState& state = controls_[indexOf(timer)];
    state.running = milliseconds;
    state.dueAt = system_.now() + milliseconds;
    state.startOrder = system_.nextTimerOrder();
}

// A period of 0 is what marks a timer as stopped; the old dueAt stays behind but advance skips it.
void MemoryWindow::stopTimer(std::string_view timer) { controls_[indexOf(timer)].running = 0; }

void MemoryWindow::setNativeVisible(bool visible) {
    visible_ = visible;
    // A window shown on top without the focus leaves the active one so.
    if (visible && !windowTemplate().onTopWithoutFocus) {
        system_.active_ = this;
    } else if (system_.active_ == this) {
        // Hiding the active window leaves none active; no other window is promoted in its place.
        system_.active_ = nullptr;
    }
}

void MemoryWindow::minimiseNative() {
    minimised_ = true;
    if (system_.active_ == this) system_.active_ = nullptr;
}

void MemoryWindow::bringForward() {
    // A window that is hidden but not minimised passes both branches and stays as it is.
    if (minimised_) {
        minimised_ = false;  // restoring also shows and activates
        setNativeVisible(true);
    } else if (visible_) {
        system_.active_ = this;
    }
}

void MemoryWindow::placeTrayIcon(std::string_view icon, const Text& tip, bool add) {
    // Counts additions alone; a changed icon or tip replaces the state without counting.
    if (add) ++system_.trayAddCount_;
    trayIcon_ = TrayIconState{std::string(icon), tip};
}

void MemoryWindow::popUpMenu(const MenuItemTemplate& menu,
                             const std::vector<const MenuItemTemplate*>&) {
    // Returns at once with the menu still open, unlike a menu that waits for its choice. The
    // entries are not kept, since choose() works them out again from the template.
    openMenu_ = menu.name;
    system_.lastPoppedMenu_ = menu.name;
    ++system_.popUpCount_;
}

void MemoryWindow::tearDown() {
    // Stopping the timers and dropping the icon and menu ends the window's activity, while texts
    // and check marks stay readable afterwards.
    for (auto& control : controls_) control.running = 0;
    trayIcon_.reset();
    openMenu_.clear();
    visible_ = false;
    if (system_.active_ == this) system_.active_ = nullptr;
}

// --- What the user does -----------------------------------------------------

bool MemoryWindow::click(std::string_view control) {
    const ControlTemplate& c = templateOf(control);
    ControlState& state = controls_[indexOf(control)];
    // The wrong kind of control throws even when the window is hidden or disabled; refusal with
    // false comes after this check.
    if (!isButtonLike(c.kind)) {
        throw std::invalid_argument(std::string(control) + " cannot be clicked");
    }
    if (!takesInput() || !state.enabled) return false;
    if (c.kind == ControlKind::RadioButton) {
        // The radio buttons of a window form one group.
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (windowTemplate().controls[i].kind == ControlKind::RadioButton)
                controls_[i].checked = false;
        }
        state.checked = true;
    } else if (c.kind == ControlKind::CheckBox) {
        state.checked = !state.checked;
    }
    // Raised after the state has changed, so a handler reads the new check mark.
    raise(c.name, Event::Clicked);
    system_.processPosted();
    return true;
}

bool MemoryWindow::type(std::string_view control, const Text& text) {
    const ControlTemplate& c = requireKind(control, ControlKind::EditBox, "typing");
    ControlState& state = controls_[indexOf(control)];
    if (!takesInput() || !state.enabled) return false;
    // The limit counts bytes, not characters, and 0 means no limit: with a limit of 4, four bytes
    // pass and five are refused. Program writes through setNativeText are not held to it.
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
    // Only the sign of direction counts: 5 becomes +1, while 0 and -3 become -1. The spinner's own
    // state is left alone.
    raise(c.name, Event::ArrowPressed, direction > 0 ? +1 : -1);
    system_.processPosted();
    return true;
}

bool MemoryWindow::select(std::string_view control, int index) {
    const ControlTemplate& c = requireKind(control, ControlKind::ComboBox, "selecting");
    ControlState& state = controls_[indexOf(control)];
    if (!takesInput() || !state.enabled) return false;
    if (index < 0 || index >= static_cast<int>(c.items.size())) return false;
    // Raises no event, so a handler learns of the choice when it next reads the selection.
    state.selection = index;
    return true;
}

// A popup menu is not part of the window: it takes a choice even while the
// window is hidden or disabled, as the tray menu does.
bool MemoryWindow::choose(std::string_view menuItem) {
    if (isDestroyed() || openMenu_.empty()) return false;
    for (const MenuItemTemplate* entry : popupEntries(windowTemplate(), openMenu_)) {
        if (entry->name != menuItem) continue;
        // The first entry with this name decides. A separator or disabled entry refuses the choice
        // and leaves the menu open.
        if (entry->text == "-" || !entry->enabled) return false;
        // Closed before the event, so a popup that the handler opens in turn is not wiped out
        // afterwards.
        openMenu_.clear();
        raise(entry->name, Event::Selected);
        system_.processPosted();
        return true;
    }
    return false;
}

bool MemoryWindow::requestClose() {
    if (isDestroyed()) return false;
    // Not subject to takesInput: a hidden, minimised or disabled window gets the request too.
    closeRequested();
    system_.processPosted();
    // Read after the posted requests have run, so a destruction that one of them carries out also
    // counts.
    return isDestroyed();
}

bool MemoryWindow::trayEvent(int type) {
    if (isDestroyed() || !trayIcon_) return false;
    // The empty name marks an event of the window itself, not of one of its controls.
    raise("", Event::Tray, type);
    system_.processPosted();
    return true;
}

int MemoryWindow::contentChangedCount(std::string_view control) const {
    return controls_[indexOf(control)].contentChanged;
}

}  // namespace lz::ui
