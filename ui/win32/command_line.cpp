/*
 * Turns the process's UTF-16 command line into GBK arguments, or into a ready reply when one of
 * them does not survive the conversion.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

#include "wide_text.h"

namespace lz::ui::win32 {

GbkArguments gbkArguments(const std::vector<std::wstring>& wide) {
    GbkArguments result;
    for (const std::wstring& argument : wide) {
        Text gbk = toGbk(argument);
        // The round trip shows the loss: a replaced character comes back different from the one
        // given.
        if (toWide(gbk) != argument) {
            // lanzhou: 参数含有 GBK 无法表示的字符：
            result.refusal = CommandReply{
                kExitBadArguments,
                {},
                "lanzhou: \xb2\xce\xca\xfd\xba\xac\xd3\xd0 GBK \xce\xde\xb7\xa8\xb1\xed\xca\xbe\xb5\xc4\xd7"
                "\xd6\xb7\xfb\xa3\xba" +
                    gbk + "\n"};
            // Drops the arguments converted so far, so a refusal never carries half a command.
            result.arguments.clear();
            return result;
        }
        result.arguments.push_back(std::move(gbk));
    }
    return result;
}

std::vector<std::wstring> processArguments() {
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    // Index 0 is the program's name; a failed split gives an empty list.
    for (int i = 1; split && i < count; ++i) arguments.emplace_back(split[i]);
    if (split) LocalFree(split);
    return arguments;
}

}  // namespace lz::ui::win32
