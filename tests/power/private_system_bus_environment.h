#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "private_system_bus.h"

namespace lz::power::test {

// Gives the whole test process a private bus with the mocked logind as its
// system bus: DBUS_SYSTEM_BUS_ADDRESS points at it before any test runs, and
// the process aborts unless a system-bus connection really reaches that bus.
// So nothing a test asks for can reach the real system's logind.
class PrivateSystemBusEnvironment final : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static PrivateSystemBus& bus();

private:
    static std::unique_ptr<PrivateSystemBus> bus_;
};

// Runs every test of the binary under PrivateSystemBusEnvironment.
int runTestsOnPrivateSystemBus(int argc, char** argv);

}  // namespace lz::power::test
