#pragma once

#include <string>
#include <vector>

#include "core/text.h"

namespace lz::ui {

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
