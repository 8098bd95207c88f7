#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "power/power_platform.h"

namespace lz::power::test {

// A platform that writes down every operation asked of it, with its arguments,
// and answers as configured.
class RecordingPlatform final : public PowerPlatform {
public:
    bool nt = true;
    bool privilegeGranted = true;
    bool requestAccepted = true;
    std::vector<std::string> calls;

    bool isNtPlatform() override {
        calls.push_back("isNtPlatform");
        return nt;
    }
    bool enableShutdownPrivilege(int code) override {
        calls.push_back("enableShutdownPrivilege(" + std::to_string(code) + ")");
        return privilegeGranted;
    }
    bool exitWindows(std::uint32_t flags, std::uint32_t reason) override {
        char text[64];
        std::snprintf(text, sizeof text, "exitWindows(0x%X, %u)", unsigned(flags), unsigned(reason));
        calls.push_back(text);
        return requestAccepted;
    }
    bool setSystemPowerState(bool suspend, bool force) override {
        calls.push_back(std::string("setSystemPowerState(suspend=") + (suspend ? "1" : "0") +
                        ", force=" + (force ? "1" : "0") + ")");
        return requestAccepted;
    }
};

}  // namespace lz::power::test
