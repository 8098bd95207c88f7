#pragma once

#include <string>
#include <vector>

#include "power/power_platform.h"

namespace lz::power::test {

// A platform that writes down every action asked of it and answers as
// configured.
class RecordingPlatform final : public PowerPlatform {
public:
    PowerOutcome permission = PowerOutcome::acceptance();
    PowerOutcome answer = PowerOutcome::acceptance();
    std::vector<std::string> calls;

    PowerOutcome mayRun(PowerAction action) override {
        calls.push_back("mayRun(" + std::to_string(static_cast<int>(action)) + ")");
        return permission;
    }
    PowerOutcome request(PowerAction action, bool force) override {
        calls.push_back("request(" + std::to_string(static_cast<int>(action)) +
                        (force ? ", forced)" : ")"));
        return answer;
    }
};

}  // namespace lz::power::test
