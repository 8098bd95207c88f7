"""Runs a test command beside a D-Bus service of this process.

The fake bus services of the tests (fake_status_notifier_watcher.py,
mock_inhibit_portal.py) own their name before the command starts, serve it
from a GLib main loop while the command runs, and exit with its exit code.
"""
import os
import subprocess
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib


def serve_while_running(service_name, make_service, usage):
    """Owns `service_name`, builds the service with make_service(bus), runs the
    command given after "--" on the command line, and exits with its code."""
    if len(sys.argv) < 3 or sys.argv[1] != "--":
        sys.exit(usage)
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(service_name, bus, do_not_queue=True)
    service = make_service(bus)

    loop = GLib.MainLoop()
    child = subprocess.Popen(sys.argv[2:])
    exit_code = {}

    def reaped(pid, status):
        code = os.waitstatus_to_exitcode(status)
        exit_code["value"] = code if code >= 0 else 128 - code
        loop.quit()

    GLib.child_watch_add(GLib.PRIORITY_DEFAULT, child.pid, reaped)
    loop.run()
    del name, service
    sys.exit(exit_code["value"])
