#pragma once

#include <functional>

namespace lz::ui::qt {

// When the connection to the X session manager breaks (the session manager
// died), libICE's default handler ends the process with exit(), and a running
// schedule with it. This installs a handler that drops the broken connection
// and lets the program run on; `lost` then runs once, on the event loop, so
// that the session's end can be watched another way. For the whole process:
// libICE keeps one handler.
void keepRunningWithoutSessionManager(std::function<void()> lost);

}  // namespace lz::ui::qt
