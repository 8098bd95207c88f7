#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <functional>

namespace lz::power::test {

// Runs the event loop until `done()` holds or `limit` has passed, and tells
// which. What a test waits for here is the answer of another process (the
// mocked logind) reaching this one, never a timer of the program.
inline bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

}  // namespace lz::power::test
