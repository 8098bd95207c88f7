#!/usr/bin/env python3
"""Clicks the left mouse button where the pointer is, through the X server's
XTEST extension, and prints when the button went up, as microseconds since the
epoch: "<before> <after>", the release being sent after <before> and processed
by the server (a round trip) by <after>. Starting a tool such as xdotool for
the click would add its start-up, tens of milliseconds, to the measurement."""
import ctypes
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit("cannot open the X display")
xtst.XTestFakeButtonEvent(display, 1, True, 0)
x11.XSync(display, False)
time.sleep(0.02)  # a press and a release, as a hand would make them
before = time.time_ns() // 1000
xtst.XTestFakeButtonEvent(display, 1, False, 0)
x11.XSync(display, False)
after = time.time_ns() // 1000
x11.XCloseDisplay(display)
print(before, after)
