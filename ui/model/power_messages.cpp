/*
 * Puts the outcome of a power action into words by setting the action's text between fixed
 * sentence halves. powerOutcomeMessage() chooses the sentence by the outcome's state, and for a
 * refusal asks reasonOf() for a second line. tellOutcome() shows the result in a message box
 * unless it is empty.
 */
#include "power_messages.h"

namespace lz::ui {
namespace {

// 系统拒绝了 <action> 请求。
constexpr const char* kRefusalBefore = "\xcf\xb5\xcd\xb3\xbe\xdc\xbe\xf8\xc1\xcb";  // 系统拒绝了
constexpr const char* kRefusalAfter = "\xc7\xeb\xc7\xf3\xa1\xa3";                   // 请求。
// 系统尚未答复 <action> 请求，该请求仍可能被执行。
constexpr const char* kNoAnswerBefore =
    "\xcf\xb5\xcd\xb3\xc9\xd0\xce\xb4\xb4\xf0\xb8\xb4";  // 系统尚未答复
constexpr const char* kNoAnswerAfter =
    "\xc7\xeb\xc7\xf3\xa3\xac\xb8\xc3\xc7\xeb\xc7\xf3\xc8\xd4\xbf\xc9\xc4\xdc\xb1\xbb\xd6\xb4\xd0\xd0"
    "\xa1\xa3";  // 请求，该请求仍可能被执行。

// The reason of a refusal, as the user is told it; nullptr where the system's
// own words (if any) are all there is.
const char* reasonOf(PowerRefusal refusal) {
    switch (refusal) {
        case PowerRefusal::noPermission:
            // 没有执行此操作的权限。
            return "\xc3\xbb\xd3\xd0\xd6\xb4\xd0\xd0\xb4\xcb\xb2\xd9\xd7\xf7\xb5\xc4\xc8\xa8\xcf\xde\xa1\xa3";
        case PowerRefusal::noLoginManager:
            // 系统中没有可用的登录管理器。
            return "\xcf\xb5\xcd\xb3\xd6\xd0\xc3\xbb\xd3\xd0\xbf\xc9\xd3\xc3\xb5\xc4\xb5\xc7\xc2\xbc\xb9\xdc"
                   "\xc0\xed\xc6\xf7\xa1\xa3";
        case PowerRefusal::noSystemBus:
            // 无法连接到系统总线。
            return "\xce\xde\xb7\xa8\xc1\xac\xbd\xd3\xb5\xbd\xcf\xb5\xcd\xb3\xd7\xdc\xcf\xdf\xa1\xa3";
        case PowerRefusal::noSession:
            // 没有可以注销的登录会话。
            return "\xc3\xbb\xd3\xd0\xbf\xc9\xd2\xd4\xd7\xa2\xcf\xfa\xb5\xc4\xb5\xc7\xc2\xbc\xbb\xe1\xbb\xb0"
                   "\xa1\xa3";
        case PowerRefusal::inTheWay:
            // 有程序或其他操作阻止了此请求。
            return "\xd3\xd0\xb3\xcc\xd0\xf2\xbb\xf2\xc6\xe4\xcb\xfb\xb2\xd9\xd7\xf7\xd7\xe8\xd6\xb9\xc1\xcb"
                   "\xb4\xcb\xc7\xeb\xc7\xf3\xa1\xa3";
        case PowerRefusal::notSupported:
            // 此电脑不支持该操作。
            return "\xb4\xcb\xb5\xe7\xc4\xd4\xb2\xbb\xd6\xa7\xb3\xd6\xb8\xc3\xb2\xd9\xd7\xf7\xa1\xa3";
        case PowerRefusal::notSent:
            // 程序无法发出此请求。
            return "\xb3\xcc\xd0\xf2\xce\xde\xb7\xa8\xb7\xa2\xb3\xf6\xb4\xcb\xc7\xeb\xc7\xf3\xa1\xa3";
        // Unlike the state notAnsweredYet, this is a refusal: the request never went out, so it
        // cannot still be carried out.
        case PowerRefusal::unanswered:
            // 系统没有答复，请求没有发出。
            return "\xcf\xb5\xcd\xb3\xc3\xbb\xd3\xd0\xb4\xf0\xb8\xb4\xa3\xac\xc7\xeb\xc7\xf3\xc3\xbb\xd3\xd0\xb7\xa2\xb3\xf6\xa1\xa3";
        // Leaves the switch for the nullptr below, which sends the caller to outcome.detail.
        case PowerRefusal::unexplained: break;
    }
    return nullptr;
}

}  // namespace

Text powerOutcomeMessage(const Text& action, const PowerOutcome& outcome) {
    switch (outcome.state) {
        case PowerOutcome::State::accepted: return {};
        case PowerOutcome::State::notAnsweredYet: return kNoAnswerBefore + action + kNoAnswerAfter;
        case PowerOutcome::State::refused: break;
    }
    // A refused 关机 with noPermission gives 系统拒绝了关机请求。 and, on the next line, 没有执行此操作的权限。 Without a
    // reason or a detail the first sentence stands alone.
    Text text = kRefusalBefore + action + kRefusalAfter;
    // The line break is made a Text first because two character pointers cannot be added.
    if (const char* reason = reasonOf(outcome.refusal))
        text += Text("\r\n") + reason;
    else if (!outcome.detail.empty())
        text += "\r\n" + outcome.detail;
    return text;
}

}  // namespace lz::ui
