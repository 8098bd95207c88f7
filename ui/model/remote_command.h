#pragma once

#include <string>
#include <vector>

#include "core/text.h"

namespace lz::ui {

// The exit codes of a command line, as the platform's own tools use them.
enum class CommandExit : int {
    Done = 0,
    Refused = 1,           // the running program refused or failed
    BadArguments = 2,      // nothing was changed
    NothingScheduled = 3,  // --status with no schedule running
    NotRunning = 7,        // no running copy to ask (told by the asking side)
};

// The answer to one command line handed to the running program: what the
// command prints (GBK, converted where it is printed) and its exit code.
struct CommandReply {
    int exitCode = 0;
    Text out;  // for standard output
    Text err;  // for standard error
};

// Runs a command line (the arguments after the program's name, GBK) in the
// running program, on its user-interface thread. The session bus on Linux and
// the named pipe on Windows both end here.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual CommandReply run(const std::vector<Text>& arguments) = 0;
};

}  // namespace lz::ui
