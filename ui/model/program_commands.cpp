#include "program_commands.h"

#include <string>
#include <utility>

#include "main_window_template.h"
#include "schedule_entry.h"
#include "status_report.h"

namespace lz::ui {
namespace {

const Text kProgramPrefix = "lanzhou: ";
const Text kScheduled = "\xd2\xd1\xb0\xb2\xc5\xc5\xa3\xba";  // 已安排：
const Text kCancelled = "\xd2\xd1\xc8\xa1\xcf\xfb\xa3\xba";  // 已取消：
const Text kPostponed = "\xd2\xd1\xcd\xc6\xb3\xd9\xa3\xba";  // 已推迟：
const Text kWillBeAt = "\xbd\xab\xd3\xda ";                  // 将于
const Text kWasAt = "\xd4\xad\xb6\xa8\xd3\xda ";             // 原定于
// 没有正在运行的定时
const Text kNothingRunning =
    "\xc3\xbb\xd3\xd0\xd5\xfd\xd4\xda\xd4\xcb\xd0\xd0\xb5\xc4\xb6\xa8\xca\xb1";
// 没有主窗口
const Text kNoMainWindow = "\xc3\xbb\xd3\xd0\xd6\xf7\xb4\xb0\xbf\xda";
// 定时没有启动
const Text kNotStarted = "\xb6\xa8\xca\xb1\xc3\xbb\xd3\xd0\xc6\xf4\xb6\xaf";

CommandReply done(Text out) { return {static_cast<int>(CommandExit::Done), std::move(out), {}}; }

CommandReply failed(CommandExit exit, const Text& message) {
    return {static_cast<int>(exit), {}, kProgramPrefix + message + "\n"};
}

// 选项 --at 的值“23:00:30”带有秒：主窗口的时刻只精确到分钟
Text secondsRefused(const ClockTime& at) {
    return "\xd1\xa1\xcf\xee --at \xb5\xc4\xd6\xb5\xa1\xb0" +
           clockText(at.hour, at.minute, at.second) +
           "\xa1\xb1\xb4\xf8\xd3\xd0\xc3\xeb\xa3\xba\xd6\xf7\xb4\xb0\xbf\xda\xb5\xc4\xca\xb1\xbf\xcc"
           "\xd6\xbb\xbe\xab\xc8\xb7\xb5\xbd\xb7\xd6\xd6\xd3";
}

// "将于 21:15:59 关机（倒计时）"
Text scheduleLine(const Text& lead, const ScheduleStatus& s, DateTime now) {
    const Text mode = s.schedule == Schedule::Countdown ? "\xb5\xb9\xbc\xc6\xca\xb1"   // 倒计时
                                                        : "\xb0\xb4\xca\xb1\xbf\xcc";  // 按时刻
    return lead + momentText(s.moment, now) + " " + actionName(s.action) + "\xa3\xa8" + mode +
           "\xa3\xa9\n";  // （…）
}

}  // namespace

ProgramCommands::ProgramCommands(WindowRegistry& windows, ProgramHandlers& handlers,
                                 const Clock& clock, Text version)
    : windows_(windows), handlers_(handlers), clock_(clock), version_(std::move(version)) {}

CommandReply ProgramCommands::run(const std::vector<Text>& arguments) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.command) return failed(CommandExit::BadArguments, parsed.error);
    return run(*parsed.command);
}

CommandReply ProgramCommands::run(const Command& command) {
    switch (command.kind) {
        case CommandKind::ScheduleIn:
        case CommandKind::ScheduleAt: return schedule(command);
        case CommandKind::Cancel: return cancel();
        case CommandKind::Postpone: return postpone(command.seconds);
        case CommandKind::Status: return status(command.json);
        case CommandKind::Show: return show();
        case CommandKind::Quit: return quit();
        case CommandKind::Help: return done(commandLineHelp());
        case CommandKind::Version: return done(version_ + "\n");
    }
    return failed(CommandExit::BadArguments, {});
}

CommandReply ProgramCommands::schedule(const Command& command) {
    const bool countdown = command.kind == CommandKind::ScheduleIn;
    if (!countdown && command.at.second != 0)
        return failed(CommandExit::BadArguments, secondsRefused(command.at));
    RegisteredWindow* main = windows_.window(mainWindowTemplate().name);
    if (!main) return failed(CommandExit::Refused, kNoMainWindow);
    const ScheduleEntry entry{countdown ? Schedule::Countdown : Schedule::AtTime, command.seconds,
                              command.at, command.action};
    enterSchedule(*main, entry);
    for (const ScheduleStatus& s : handlers_.scheduleStatus()) {
        if (s.schedule == entry.schedule && s.running)
            return done(scheduleLine(kScheduled + kWillBeAt, s, clock_.currentDateTime()));
    }
    return failed(CommandExit::Refused, kNotStarted);
}

CommandReply ProgramCommands::cancel() {
    Text out;
    for (const ScheduleStatus& s : handlers_.scheduleStatus()) {
        if (s.running && handlers_.cancelSchedule(s.schedule))
            out += scheduleLine(kCancelled + kWasAt, s, clock_.currentDateTime());
    }
    if (out.empty()) return failed(CommandExit::Refused, kNothingRunning);
    return done(out);
}

CommandReply ProgramCommands::postpone(std::int32_t seconds) {
    bool moved = false;
    for (const ScheduleStatus& s : handlers_.scheduleStatus())
        moved = (s.running && handlers_.postponeSchedule(s.schedule, seconds)) || moved;
    if (!moved) return failed(CommandExit::Refused, kNothingRunning);
    Text out;
    for (const ScheduleStatus& s : handlers_.scheduleStatus()) {
        if (s.running) out += scheduleLine(kPostponed + kWillBeAt, s, clock_.currentDateTime());
    }
    return done(out);
}

CommandReply ProgramCommands::status(bool json) {
    const std::vector<ScheduleStatus> schedules = handlers_.scheduleStatus();
    bool any = false;
    for (const ScheduleStatus& s : schedules) any = any || s.running;
    CommandReply reply;
    reply.exitCode = static_cast<int>(any ? CommandExit::Done : CommandExit::NothingScheduled);
    if (json) {
        reply.out = statusJson(schedules, clock_);
    } else {
        reply.out = any ? statusText(schedules, clock_) : kNothingRunning + "\n";
    }
    return reply;
}

// A hidden window comes back as it was; a shown one is restored when
// minimised and made the active one.
CommandReply ProgramCommands::show() {
    RegisteredWindow* main = windows_.window(mainWindowTemplate().name);
    if (!main) return failed(CommandExit::Refused, kNoMainWindow);
    if (!main->isVisible()) {
        handlers_.showFromTray(*main);
    } else {
        windows_.loadWindow(mainWindowTemplate(), false);
    }
    return done({});
}

void ProgramCommands::keepInTray() {
    RegisteredWindow* main = windows_.window(mainWindowTemplate().name);
    if (!main || !windows_.trayAvailable()) return;
    handlers_.hideInTray(*main);
}

// Every window goes, as the exit button and the tray's 退出 make the main
// window go; an open about window would otherwise keep the program running.
CommandReply ProgramCommands::quit() {
    for (RegisteredWindow* window : windows_.liveWindows()) windows_.requestDestroy(*window);
    return done({});
}

}  // namespace lz::ui
