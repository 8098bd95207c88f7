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
    // What the process finds at its system bus address.
    enum class Place {
        mockedLogind,  // the private bus, where the mocked logind starts on the first call
        noLogind,      // the private bus, where nothing answers for logind
        noBus,         // a bus that has ended: the address leads nowhere
    };
    explicit PrivateSystemBusEnvironment(Place place = Place::mockedLogind) : place_(place) {}

    void SetUp() override;
    void TearDown() override;

    static PrivateSystemBus& bus();

private:
    Place place_;
    static std::unique_ptr<PrivateSystemBus> bus_;
};

// Runs every test of the binary under PrivateSystemBusEnvironment.
int runTestsOnPrivateSystemBus(
    int argc, char** argv,
    PrivateSystemBusEnvironment::Place place = PrivateSystemBusEnvironment::Place::mockedLogind);

}  // namespace lz::power::test
