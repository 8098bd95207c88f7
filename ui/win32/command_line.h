#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "ui/model/remote_command.h"

namespace lz::ui::win32 {

// Bad arguments end with 2, as every command line of the program does.
inline constexpr int kExitBadArguments = 2;

// The arguments after the program's name, as GBK. An argument with a character
// GBK cannot hold would change meaning on the way ('?'), so it is refused
// instead: `refusal` then holds the reply that names it.
struct GbkArguments {
    std::vector<Text> arguments;
    std::optional<CommandReply> refusal;
};
GbkArguments gbkArguments(const std::vector<std::wstring>& wide);

// The process's own command line without the program's name, split as the C
// run-time splits it.
std::vector<std::wstring> processArguments();

}  // namespace lz::ui::win32
