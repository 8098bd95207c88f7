/*
 * Runs the program against a virtual clock and windows kept in memory; unless the caller passes a
 * power request, a built-in one records the code and force flag.
 */
#include "memory_program.h"

#include <utility>

#include "ui/model/about_window_template.h"

namespace lz::ui {

MemoryProgram::MemoryProgram(DateTime start, PowerRequest request)
    : clock_(start),
      system_(clock_),
      program_(system_, clock_,
               request ? std::move(request)
                       : PowerRequest(
                             [this](int code, bool force, std::function<void(PowerOutcome)> done) {
                                 // Recorded before done runs, so a callback that reads
                                 // powerRequests() already finds this entry.
                                 powerRequests_.push_back({code, force});
                                 if (done) done(PowerOutcome::acceptance());
                             })) {}

bool MemoryProgram::start(const WindowTemplate& mainWindow) { return program_.start(mainWindow); }

MemoryWindow* MemoryProgram::mainWindow() { return system_.window(kMainWindowName); }

MemoryWindow* MemoryProgram::aboutWindow() { return system_.window(kAboutWindowName); }

}  // namespace lz::ui
