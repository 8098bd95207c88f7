#!/usr/bin/python3
"""The Inhibit interface of an XDG desktop portal, for tests, on the session bus.

Usage: mock_inhibit_portal.py -- COMMAND [ARGS...]

Owns org.freedesktop.portal.Desktop with /org/freedesktop/portal/desktop and
its org.freedesktop.portal.Inhibit interface (CreateMonitor, Inhibit,
QueryEndResponse, StateChanged), exports a Request object for each call and
answers CreateMonitor through the Request's Response signal, as a portal does.
Runs COMMAND and exits with its exit code. A test steers and reads it through
org.lanzhou.test.Portal:
  Monitors() -> number of monitoring sessions created
  SetState(u) -> emits StateChanged with that session-state to every session
  Inhibitors() -> as: "flags:reason" of each inhibition still in force
  QueryEndResponses() -> number of QueryEndResponse calls
"""
import dbus
import dbus.service
from gi.repository import GLib

from bus_service_runner import serve_while_running

SERVICE = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INHIBIT = "org.freedesktop.portal.Inhibit"
REQUEST = "org.freedesktop.portal.Request"
TEST = "org.lanzhou.test.Portal"


def request_path(sender, token):
    return "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)


class Request(dbus.service.Object):
    """A call's Request object; Close ends an inhibition."""

    def __init__(self, bus, path, on_close=None):
        super().__init__(bus, path)
        self.on_close = on_close

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        if self.on_close:
            self.on_close()
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.sessions = []
        self.inhibitors = {}  # request path -> (flags, reason)
        self.responses = 0
        self.objects = []

    @dbus.service.method(INHIBIT, in_signature="sa{sv}", out_signature="o", sender_keyword="sender")
    def CreateMonitor(self, window, options, sender=None):
        path = request_path(sender, options.get("handle_token", "t%d" % len(self.objects)))
        session = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"),
                                        options.get("session_handle_token", "s%d" % len(self.sessions)))
        request = Request(self.bus, path)
        self.objects.append(request)
        self.sessions.append(session)
        # The answer comes after the call has returned, as a real portal's does.
        GLib.idle_add(lambda: request.Response(dbus.UInt32(0),
                                               {"session_handle": dbus.ObjectPath(session)}) and False)
        return dbus.ObjectPath(path)

    @dbus.service.method(INHIBIT, in_signature="sua{sv}", out_signature="o", sender_keyword="sender")
    def Inhibit(self, window, flags, options, sender=None):
        path = request_path(sender, options.get("handle_token", "t%d" % len(self.objects)))
        self.inhibitors[path] = (int(flags), str(options.get("reason", "")))
        self.objects.append(Request(self.bus, path, lambda: self.inhibitors.pop(path, None)))
        return dbus.ObjectPath(path)

    @dbus.service.method(INHIBIT, in_signature="o", out_signature="")
    def QueryEndResponse(self, session):
        self.responses += 1

    @dbus.service.signal(INHIBIT, signature="oa{sv}")
    def StateChanged(self, session, state):
        pass

    @dbus.service.method(TEST, in_signature="", out_signature="i")
    def Monitors(self):
        return len(self.sessions)

    @dbus.service.method(TEST, in_signature="u", out_signature="")
    def SetState(self, state):
        for session in self.sessions:
            self.StateChanged(dbus.ObjectPath(session), {"session-state": dbus.UInt32(state)})

    @dbus.service.method(TEST, in_signature="", out_signature="as")
    def Inhibitors(self):
        return dbus.Array(["%d:%s" % (f, r) for f, r in self.inhibitors.values()], signature="s")

    @dbus.service.method(TEST, in_signature="", out_signature="i")
    def QueryEndResponses(self):
        return self.responses


def main():
    serve_while_running(SERVICE, Portal, __doc__)


if __name__ == "__main__":
    main()
