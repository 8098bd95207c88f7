#!/usr/bin/python3
"""Reads the main window of a running program through AT-SPI, as a screen reader
does: the window, every control's role and name, and the control that has the
focus.

    accessible_tree.py            checks the tree, prints it, exits 1 on a fault
"""
import sys
import time

import pyatspi

TITLE = "岚舟 v5.0"

# Role and name of every control of the main window. The lists' items are
# read as the lists' children and are left out here.
EXPECTED = sorted([
    ("panel", "配置"),
    ("panel", "剩余倒计时"),
    ("label", "动作"),
    ("combo box", "动作"),
    ("radio button", "在"),
    ("text", "在…后"),
    ("filler", "在…后增减"),
    ("combo box", "小时后/分钟后/秒后"),
    ("radio button", "于"),
    ("text", "时"),
    ("filler", "时增减"),
    ("label", "时"),
    ("text", "分"),
    ("filler", "分增减"),
    ("label", "分"),
    ("combo box", "上午/下午"),
    ("text", "当前时间"),
    ("check box", "托盘图标闪烁，在执行动作前"),
    ("text", "剩余时间"),
    ("push button", "启动定时器(E)"),
    ("push button", "关于软件和作者"),
    ("push button", "直接退出软件"),
] + [("push button", "增加"), ("push button", "减少")] * 3)


def main_window(deadline):
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window is not None and window.name == TITLE:
                    return window
        time.sleep(0.1)
    return None


def controls(node, depth=0):
    """(depth, role, name, node) of every control below node, lists' items left out."""
    for child in node:
        if child is None:
            continue
        yield depth, child.getRoleName(), child.name, child
        if child.getRole() != pyatspi.ROLE_COMBO_BOX:
            yield from controls(child, depth + 1)


def focused(window, deadline):
    while time.monotonic() < deadline:
        for _, role, name, node in controls(window):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return role, name
        time.sleep(0.1)
    return None


def main():
    deadline = time.monotonic() + 30
    window = main_window(deadline)
    if window is None:
        print(f"FAIL: no window {TITLE!r} on the accessibility bus")
        return 1
    faults = []
    print(f"{window.getRoleName()}: {window.name!r}")
    if window.getRole() != pyatspi.ROLE_FRAME:
        faults.append(f"the window is read as a {window.getRoleName()}, not as a frame")
    seen = []
    for depth, role, name, node in controls(window):
        print("  " * depth + f"{role}: {name!r}")
        seen.append((role, name))
        if not name:
            faults.append(f"a {role} without a name")
        if role == "combo box":
            items = [item.name for item in node[0]] if node.childCount else []
            if not items or not all(items):
                faults.append(f"the list {name!r} reads no items: {items}")
    if sorted(seen) != EXPECTED:
        missing = [c for c in EXPECTED if c not in seen]
        extra = [c for c in seen if c not in EXPECTED]
        faults.append(f"controls differ: missing {missing}, not expected {extra}")
    names = [name for role, name in seen if role not in ("label", "panel")]
    doubled = sorted({n for n in names if names.count(n) > 1} - {"增加", "减少"})
    if doubled:
        faults.append(f"names shared by controls: {doubled}")
    focus = focused(window, deadline)
    if focus != ("combo box", "动作"):
        faults.append(f"the focus is on {focus}, not on the action list")
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
