#!/usr/bin/python3
"""The real program driven from its command line, on this session bus (a
private one: run under dbus-run-session) and an X server without a tray,
its window read through the accessibility bus as a screen reader reads it.
The system bus is one that does not exist: nothing can reach the power.

    command_line_test.py AT_SPI_BUS_LAUNCHER LANZHOU
"""
import json
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi

LAUNCHER, PROGRAM = sys.argv[1], sys.argv[2]
NAME = "org.example.lanzhou"
TITLE = "岚舟 v5.0"
ENV = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent",
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
faults = []


def check(holds, what):
    print(("ok   " if holds else "FAIL ") + what, flush=True)
    if not holds:
        faults.append(what)
    return holds


def lanzhou(*args, timeout=30):
    started = time.monotonic()
    done = subprocess.run([PROGRAM, *args], env=ENV, capture_output=True, text=True,
                          timeout=timeout)
    return done.returncode, done.stdout, done.stderr, time.monotonic() - started


def bus(*args):
    return subprocess.run(["dbus-send", "--session", "--print-reply", *args],
                          capture_output=True, text=True, timeout=30)


def owner_pid():
    """The process that owns the name, None when none does."""
    reply = bus("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{NAME}")
    found = re.search(r"uint32 (\d+)", reply.stdout)
    return int(found.group(1)) if found else None


def copies():
    """Running copies of the program, zombies left out."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                if stat.read().split(") ")[1].startswith("Z"):
                    continue
            if os.readlink(f"/proc/{entry}/exe") == os.path.realpath(PROGRAM):
                pids.append(int(entry))
        except OSError:
            pass
    return pids


def until(condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def window():
    for app in pyatspi.Registry.getDesktop(0):
        for w in app or []:
            if w is not None and w.name == TITLE:
                return w
    return None


def controls(node):
    for child in node:
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_COMBO_BOX:
            yield from controls(child)


def shown():
    """What the window shows: each text by its name, each radio button's and
    push button's state."""
    w = until(window)
    seen = {}
    for c in controls(w) if w else []:
        role = c.getRole()
        if role == pyatspi.ROLE_TEXT:
            seen[c.name] = c.queryText().getText(0, -1)
        elif role == pyatspi.ROLE_RADIO_BUTTON:
            seen[c.name] = c.getState().contains(pyatspi.STATE_CHECKED)
        elif role == pyatspi.ROLE_PUSH_BUTTON and c.name.endswith("定时器(D)"):
            seen["按钮"] = c.name
        elif role == pyatspi.ROLE_PUSH_BUTTON and c.name.endswith("定时器(E)"):
            seen["按钮"] = c.name
    return seen


def shows(expected, seconds=10):
    """Waits until the window shows every expected value; what it shows."""
    last = {}

    def matches():
        nonlocal last
        last = shown()
        return all(re.fullmatch(v, str(last.get(k))) if isinstance(v, str) else last.get(k) == v
                   for k, v in expected.items())
    until(matches, seconds)
    return matches(), last


def remaining_texts(schedules):
    """What 编辑框1 may show for these schedules over the next seconds."""
    texts = []
    for s in schedules:
        for left in range(s["secondsLeft"] - 5, s["secondsLeft"] + 2):
            texts.append(f"剩余时间:{left // 3600}小时{left % 3600 // 60}分{left % 60}秒")
    return texts


def first_start_returns_at_once_and_leaves_one_copy():
    code, out, err, took = lanzhou("--in", "30m")
    check(code == 0, f"--in 30m with no copy running ends with 0 ({code}, {err!r})")
    check(re.fullmatch(r"已安排：将于 \d\d:\d\d:\d\d 关机（倒计时）\n", out), f"it says what it scheduled: {out!r}")
    check(took < 15, f"it returns as soon as the schedule runs ({took:.2f} s)")
    check(until(owner_pid) is not None, "a copy owns the name")
    check(len(copies()) == 1, f"one copy runs ({copies()})")
    ok, seen = shows({"在": True, "在…后": "30", "剩余时间": r"剩余时间:0小时(30分0|29分\d+)秒",
                      "按钮": re.escape("停止定时器(D)")})
    check(ok, f"its window shows the countdown running: {seen}")


def second_copy_drives_the_first():
    first = owner_pid()
    code, out, err, _ = lanzhou("--at", "23:00", "--action", "reboot")
    check(code == 0 and out == "已安排：将于 23:00:00 重启（按时刻）\n" or
          re.fullmatch(r"已安排：将于 \d{4}-\d\d-\d\d 23:00:00 重启（按时刻）\n", out or ""),
          f"--at 23:00 --action reboot is scheduled: {code} {out!r} {err!r}")
    ok, seen = shows({"于": True, "在": False, "时": "11", "分": "0"})
    check(ok, f"the window shows the clock time: {seen}")
    code, out, _, _ = lanzhou("--status")
    lines = out.splitlines()
    check(code == 0 and len(lines) == 2 and lines[0].startswith("倒计时：将于 ") and
          " 重启，剩余 0小时" in lines[0] and lines[1].startswith("按时刻：将于 "),
          f"--status tells both schedules with the action 组合框1 shows: {out!r}")
    code, out, _, _ = lanzhou("--postpone", "5m")
    check(code == 0 and out.count("已推迟：") == 2, f"--postpone 5m moves both: {out!r}")
    code, out, _, _ = lanzhou("--status", "--json")
    try:
        schedules = json.loads(out)["schedules"]
    except (ValueError, KeyError):
        schedules = []
    check(code == 0 and [s["mode"] for s in schedules] == ["countdown", "at"],
          f"--status --json tells both schedules: {out!r}")
    for s in schedules:
        check(s["action"] == "reboot" and s["postponedSeconds"] == 300 and
              re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d", s["moment"]) and
              abs(s["epochSeconds"] - time.time() - s["secondsLeft"]) <= 2 and
              s["warning"] == "none", f"a schedule in JSON: {s}")
    # Both schedules write the remaining time as their timers tick.
    ok, seen = shows({"剩余时间": "|".join(remaining_texts(schedules))})
    check(ok, f"the window shows a postponed schedule's remaining time: {seen}")
    check(owner_pid() == first and len(copies()) == 1, "still the one first copy")


def bad_arguments_change_nothing():
    _, before, _, _ = lanzhou("--status", "--json")
    for args in (["--in", "0"], ["--in", "-5"], ["--in", "596524h"], ["--at", "25:00"],
                 ["--in", "5m", "--action", "explode"], ["--postpone", "abc"],
                 ["--cancel", "--status"], ["--frobnicate"], ["later"]):
        code, out, err, _ = lanzhou(*args)
        check(code == 2 and out == "" and err.startswith("lanzhou: ") and
              any(a in err for a in args), f"{args} ends with 2 naming it: {err!r}")
    _, after, _, _ = lanzhou("--status", "--json")
    strip = lambda text: re.sub(r'"secondsLeft":\d+', "", text)
    check(strip(before) == strip(after), "the running copy's schedules are as they were")


def malformed_messages_are_refused():
    path = "/" + NAME.replace(".", "/")
    for args in (["string:x"], ["array:string:" + ",".join(["--in"] * 40), "string:/",
                                "dict:string:string:"], ["int32:1", "int32:2"]):
        reply = bus(f"--dest={NAME}", path, f"{NAME}.Run", *args)
        check(reply.returncode != 0 and "InvalidArgs" in reply.stderr + reply.stdout,
              f"Run({args[0][:20]}…) is refused: {reply.stderr.strip()[:80]}")
    reply = bus(f"--dest={NAME}", path, "org.freedesktop.Application.ActivateAction",
                "string:explode", "array:variant:", "dict:string:string:")
    check(reply.returncode != 0, "an unknown action is refused")
    check(owner_pid() is not None and len(copies()) == 1, "the copy runs on")


def cancel_and_quit():
    code, out, _, _ = lanzhou("--cancel")
    check(code == 0 and out.count("已取消：") == 2, f"--cancel stops both: {out!r}")
    ok, seen = shows({"剩余时间": "定时器已停止", "按钮": re.escape("启动定时器(E)")})
    check(ok, f"the window shows them stopped: {seen}")
    code, out, _, _ = lanzhou("--status")
    check(code == 3 and out == "没有正在运行的定时\n", f"--status with nothing scheduled: {code} {out!r}")
    pid = owner_pid()
    code, _, _, _ = lanzhou("--quit")
    check(code == 0, "--quit ends with 0")
    check(until(lambda: not copies()), "the copy has ended")
    check(pid is not None and owner_pid() is None, "and left the name")
    for args in (["--status"], ["--cancel"], ["--postpone"], ["--quit"]):
        code, _, err, _ = lanzhou(*args)
        check(code == 7 and not copies(), f"{args} with no copy running: 7, nothing started ({err!r})")


def stale_owner_is_replaced():
    lanzhou("--in", "1h")
    stale = until(owner_pid)
    os.kill(stale, signal.SIGSTOP)
    try:
        code, out, err, _ = lanzhou("--in", "10m", timeout=60)
        check(code == 0, f"--in 10m past a hung owner is scheduled: {code} {out!r} {err!r}")
        check(until(lambda: owner_pid() not in (None, stale)), "a new copy owns the name")
    finally:
        os.kill(stale, signal.SIGCONT)
    check(until(lambda: stale not in copies()), "the hung copy ends once it wakes")
    code, out, _, _ = lanzhou("--status")
    check(code == 0 and len(out.splitlines()) == 1 and
          re.search(r"剩余 0小时(10分0|9分\d+)秒", out),
          f"only the new schedule runs: {out!r}")
    lanzhou("--quit")
    until(lambda: not copies())


def two_at_once_end_as_one():
    for args in (["--in", "10m"], []):
        starts = [subprocess.Popen([PROGRAM, *args], env=ENV, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE) for _ in range(2)]
        if args:
            codes = [p.wait(timeout=60) for p in starts]
            check(codes == [0, 0], f"two {args} at once both end with 0 ({codes})")
        time.sleep(0.5)
        check(until(lambda: len(copies()) == 1, 20), f"two {args or 'plain starts'} at once end as one copy ({copies()})")
        lanzhou("--quit")
        until(lambda: not copies())
        for p in starts:
            if p.poll() is None:
                p.kill()
            p.wait()


def main():
    # In a process group of its own, without the test's output: the bus it
    # starts would otherwise outlive it and hold the output open.
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], start_new_session=True,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not until(lambda: bus("--dest=org.a11y.Bus", "/org/a11y/bus",
                                 "org.a11y.Bus.GetAddress").returncode == 0):
            print("FAIL: no accessibility bus")
            return 1
        first_start_returns_at_once_and_leaves_one_copy()
        second_copy_drives_the_first()
        bad_arguments_change_nothing()
        malformed_messages_are_refused()
        cancel_and_quit()
        stale_owner_is_replaced()
        two_at_once_end_as_one()
    finally:
        for pid in copies():
            os.kill(pid, signal.SIGCONT)
            os.kill(pid, signal.SIGKILL)
        os.killpg(launcher.pid, signal.SIGKILL)
        launcher.wait()
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
