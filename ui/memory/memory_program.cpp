#include "memory_program.h"

#include <utility>

#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"

namespace lz::ui {

MemoryProgram::MemoryProgram(DateTime start, PowerRequest request)
    : clock_(start),
      system_(clock_),
      handlers_(system_, clock_,
                request ? std::move(request) : PowerRequest([this](int code, bool force) {
                    powerRequests_.push_back({code, force});
                    return true;
                })) {
    system_.setEventSink(handlers_);
}

void MemoryProgram::start() {
    system_.loadWindow(mainWindowTemplate(), false);
}

MemoryWindow* MemoryProgram::mainWindow() {
    return system_.window(kMainWindowName);
}

MemoryWindow* MemoryProgram::aboutWindow() {
    return system_.window(kAboutWindowName);
}

}  // namespace lz::ui
