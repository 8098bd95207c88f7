#pragma once

// The window contract: the rules of the control model (core/controls.h) and
// of the window operations (ui/model/window_system.h) that every realisation
// keeps, as one typed test suite over a WindowDriver.
//
// A realisation joins with one driver file and one CMake line:
//  - the driver file defines a class derived from WindowDriver (see
//    tests/ui/model/memory_contract_driver.cpp and
//    tests/ui/qt/qt_contract_driver.cpp) and ends with
//        INSTANTIATE_TEST_SUITE_P(Name, WindowContract,
//                                 ::testing::Values(&makeDriver<NameDriver>));
//  - the realisation's test program lists that file and links
//    lanzhou_window_contract, which brings the suite itself:
//        target_link_libraries(<tests> PRIVATE lanzhou_window_contract)

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "window_driver.h"

namespace lz::test {

// An event as the suite's sink saw it.
struct RaisedEvent {
    std::string window;  // template name
    std::string source;
    ui::Event event;
    int argument;
    std::int64_t at;
    friend bool operator==(const RaisedEvent&, const RaisedEvent&) = default;
};

// Records every event with its virtual time; `onEvent` may act inside it and
// gives the answer (true without it). Once `handlers` is set, those are the
// only handler names it takes: a binding that names another refuses the
// window; until then it takes any.
class RecordingSink final : public ui::EventSink {
public:
    explicit RecordingSink(WindowDriver& driver) : driver_(driver) {}
    std::string resolveBindings(const ui::WindowTemplate& tmpl) override;
    bool raise(ui::Window& window, std::string_view source, ui::Event event, int argument) override;

    std::vector<RaisedEvent> of(ui::Event event, std::string_view source = {}) const;

    std::vector<RaisedEvent> raised;
    std::function<bool(ui::Window&, std::string_view source, ui::Event, int argument)> onEvent;
    std::optional<std::set<std::string, std::less<>>> handlers;

private:
    WindowDriver& driver_;
};

// Three templates: "fixture" with one control of each kind the rules treat
// apart, "other" (also with a taskbar button) and "dialog" (none: owned by
// the hidden owner).
const ui::WindowTemplate& fixtureTemplate();
const ui::WindowTemplate& otherTemplate();
const ui::WindowTemplate& dialogTemplate();

// The suite's parameter: how to make a fresh driver of the realisation.
using DriverFactory = std::unique_ptr<WindowDriver> (*)();

// The parameter as test names show it: the same word in every build, where the
// factory's address would give each case a new name every time.
inline void PrintTo(DriverFactory, std::ostream* out) { *out << "driver"; }

template <class Driver>
std::unique_ptr<WindowDriver> makeDriver() {
    return std::make_unique<Driver>();
}

class WindowContract : public ::testing::TestWithParam<DriverFactory> {
protected:
    WindowContract() : driver_(GetParam()()), sink(*driver_) {
        driver_->system().setEventSink(sink);
    }

    WindowDriver& driver() { return *driver_; }
    // Another driver of the same realisation, for tables of cases.
    std::unique_ptr<WindowDriver> makeDriver() const { return GetParam()(); }

    // Loads a template, not modal, and gives its window.
    ui::RegisteredWindow& load(const ui::WindowTemplate& tmpl) {
        driver_->system().loadWindow(tmpl, false);
        ui::RegisteredWindow* w = driver_->system().window(tmpl.name);
        if (!w) throw std::logic_error("the window " + tmpl.name + " was not created");
        return *w;
    }
    ui::RegisteredWindow* find(const ui::WindowTemplate& tmpl) {
        return driver_->system().window(tmpl.name);
    }

private:
    std::unique_ptr<WindowDriver> driver_;

protected:
    RecordingSink sink;
};

}  // namespace lz::test
