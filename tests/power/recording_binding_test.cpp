// The test builds' power binding under Wine: the real privilege step, then the
// request written down instead of made.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "power/system_power_action.h"
#include "power/windows/recording_binding.h"

namespace lz::power {
namespace {

// Gives each test an empty record and names its file in LANZHOU_POWER_RECORD, through which the
// binding finds where to write. The tests then read the file back with requests().
class RecordingBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        char directory[MAX_PATH];
        // The path comes back with a trailing backslash, so the file name can be appended as it
        // is.
        GetTempPathA(MAX_PATH, directory);
        path_ = std::string(directory) + "lanzhou-recording-test.log";
        // Lines left by a run that ended early would otherwise count as this test's requests.
        DeleteFileA(path_.c_str());
        SetEnvironmentVariableA("LANZHOU_POWER_RECORD", path_.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("LANZHOU_POWER_RECORD", nullptr);
        DeleteFileA(path_.c_str());
    }

    // The recorded lines with their time stamps cut off, after checking that
    // each was stamped within the test's own run.
    std::string requests() const {
        // A file that does not exist reads as no lines, so a test without any request gets an
        // empty string.
        std::ifstream file(path_);
        std::string line, out;
        while (std::getline(file, line)) {
            const auto at = line.find(" at=");
            EXPECT_NE(at, std::string::npos) << line;
            // The expectation above does not leave the loop. Without this skip, npos + 4 would
            // wrap round to 3 and the number would be parsed from the wrong place.
            if (at == std::string::npos) continue;
            // The 4 is the length of " at=". The stamp is in milliseconds, so it is divided by
            // 1000 before being compared with std::time.
            const long long stamp = std::stoll(line.substr(at + 4));
            // One second of slack on each side allows for clocks that round differently.
            EXPECT_GE(stamp / 1000, started_ - 1) << line;
            EXPECT_LE(stamp / 1000, std::time(nullptr) + 1) << line;
            out += line.substr(0, at) + "\n";
        }
        return out;
    }

    std::string path_;
    // Set when the fixture is constructed, which GoogleTest does anew for each test, before SetUp.
    std::time_t started_ = std::time(nullptr);
};

struct Case {
    int code;
    const char* recorded;
};

TEST_F(RecordingBindingTest, RecordsEachForcedActionOnceWithItsArguments) {
    const Case cases[] = {
        {1, "ExitWindowsEx flags=0xC reason=0\n"},
        {2, "ExitWindowsEx flags=0x6 reason=0\n"},
        {3, "ExitWindowsEx flags=0x4 reason=0\n"},
        {4, "SetSystemPowerState suspend=1 force=1\n"},
        {5, "SetSystemPowerState suspend=0 force=1\n"},
    };
    std::string expected;
    for (const Case& c : cases) {
        // True means the privilege step succeeded with the real calls and the
        // request was written down.
        EXPECT_TRUE(performSystemPowerAction(c.code, true)) << c.code;
        expected += c.recorded;
        // The file is compared as a whole after each code, so a line written twice or an earlier
        // line overwritten fails at once: after code 2 it must hold exactly two lines.
        EXPECT_EQ(requests(), expected) << c.code;
    }
}

TEST_F(RecordingBindingTest, RecordsNothingForACodeOutOfRange) {
    for (int code : {0, 6, -1}) EXPECT_FALSE(performSystemPowerAction(code, true)) << code;
    EXPECT_EQ(requests(), "");
}

TEST_F(RecordingBindingTest, HandsEachOutcomeOverOnceBeforeTheRequestReturns) {
    SystemPowerRequests system;
    const PowerRequest request = system.powerRequest();
    std::vector<PowerOutcome> outcomes;
    const auto keep = [&](PowerOutcome outcome) { outcomes.push_back(outcome); };

    request(3, true, keep);
    // No event loop runs in between, so the outcome must have arrived during the call. The
    // assertion stops the test before outcomes[0] could be read from an empty vector.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].accepted());
    EXPECT_EQ(requests(), "ExitWindowsEx flags=0x4 reason=0\n");

    request(6, true, keep);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[1].refused());
    // The refused code has added no line to the record.
    EXPECT_EQ(requests(), "ExitWindowsEx flags=0x4 reason=0\n");

    request(4, false, {});  // no one waiting for the outcome
    EXPECT_EQ(requests(),
              "ExitWindowsEx flags=0x4 reason=0\nSetSystemPowerState suspend=1 force=0\n");
}

TEST_F(RecordingBindingTest, RefusesARequestItCannotWriteDown) {
    // The directory does not exist, so nothing can be written, and both requests must then report
    // failure instead of a success that left no record.
    win32::RecordingBinding binding("Z:\\no-such-directory-here\\requests.log");
    EXPECT_EQ(binding.exitWindowsEx(0x4, 0), FALSE);
    EXPECT_EQ(binding.setSystemPowerState(TRUE, TRUE), FALSE);
}

TEST_F(RecordingBindingTest, NamesTheFileOfTheEnvironmentElseTheBuilds) {
    EXPECT_EQ(win32::RecordingBinding::recordFileOfThisRun(), path_);
    // With the variable removed, the name falls back to the one compiled in as
    // LANZHOU_POWER_RECORD_FILE.
    SetEnvironmentVariableA("LANZHOU_POWER_RECORD", nullptr);
    EXPECT_EQ(win32::RecordingBinding::recordFileOfThisRun(), LANZHOU_POWER_RECORD_FILE);
}

}  // namespace
}  // namespace lz::power
