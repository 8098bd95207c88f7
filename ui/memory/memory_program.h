#pragma once

#include <cstdint>
#include <vector>

#include "core/date_time.h"
#include "core/timer_controller.h"
#include "memory_window_system.h"
#include "ui/app/program_start.h"
#include "ui/model/program_handlers.h"
#include "virtual_clock.h"

namespace lz::ui {

struct RecordedPowerRequest {
    int code = 0;
    bool force = false;
    friend bool operator==(const RecordedPowerRequest&, const RecordedPowerRequest&) = default;
};

// The whole program in memory: virtual clock, window system and handlers wired
// together, with a power request that by default records what it is asked and
// accepts it at once.
class MemoryProgram {
public:
    explicit MemoryProgram(DateTime start, PowerRequest request = {});
    MemoryProgram(const MemoryProgram&) = delete;
    MemoryProgram& operator=(const MemoryProgram&) = delete;

    // The program's start routine up to its event loop: the main window (not
    // modal). False after the error box when it cannot be created.
    bool start(const WindowTemplate& mainWindow = mainWindowTemplate());

    MemoryWindow* mainWindow();   // nullptr when not (or no longer) there
    MemoryWindow* aboutWindow();  // nullptr unless open

    MemoryWindowSystem& system() { return system_; }
    VirtualClock& clock() { return clock_; }
    ProgramHandlers& handlers() { return program_.handlers(); }
    ProgramCommands& commands() { return program_.commands(); }

    void advance(std::int64_t milliseconds) { system_.advance(milliseconds); }

    // What the default request was asked, in order; empty with a caller's request.
    const std::vector<RecordedPowerRequest>& powerRequests() const { return powerRequests_; }

private:
    VirtualClock clock_;
    std::vector<RecordedPowerRequest> powerRequests_;
    MemoryWindowSystem system_;
    app::Program program_;
};

}  // namespace lz::ui
