#include "no_copy_running.h"

#include <string_view>

namespace lz::ui {
namespace {

bool isOption(std::string_view argument, std::string_view option) {
    if (argument == option) return true;
    // --option=VALUE is the same option.
    return argument.size() > option.size() && argument.substr(0, option.size()) == option &&
           argument[option.size()] == '=';
}

}  // namespace

bool asksForTheWindow(const std::vector<Text>& arguments) {
    return arguments.empty() || (arguments.size() == 1 && arguments[0] == "--show");
}

WithoutRunningCopy whenNoCopyRuns(const std::vector<Text>& arguments) {
    bool quit = false;
    for (const Text& argument : arguments) {
        if (argument == "--") break;
        if (isOption(argument, "--cancel") || isOption(argument, "--postpone") ||
            isOption(argument, "--status"))
            return WithoutRunningCopy::ExitNoCopy;
        if (isOption(argument, "--quit")) quit = true;
    }
    return quit ? WithoutRunningCopy::NothingToDo : WithoutRunningCopy::StartProgram;
}

CommandReply noRunningCopyReply() {
    // 岚舟没有在运行。
    return {kExitNoRunningCopy,
            {},
            "\xe1\xb0\xd6\xdb\xc3\xbb\xd3\xd0\xd4\xda\xd4\xcb\xd0\xd0\xa1\xa3\n"};
}

}  // namespace lz::ui
