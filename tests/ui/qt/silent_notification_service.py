"""A notification service that never answers.

With "owner" it takes org.freedesktop.Notifications and swallows every call
made to it, as a hung service does; with "starting" (started by the bus for
that name) it stays connected and never takes the name, as a service file of a
desktop that is not running does. Either way no call to the name is answered
until the bus ends, which ends this process too.
"""
import os
import sys

import dbus
import dbus.lowlevel
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "owner"
    DBusGMainLoop(set_as_default=True)
    address = os.environ.get("DBUS_STARTER_ADDRESS") or os.environ["DBUS_SESSION_BUS_ADDRESS"]
    bus = dbus.bus.BusConnection(address)
    bus.set_exit_on_disconnect(True)
    if mode == "owner":
        bus.request_name(NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)

        def swallow(_connection, message):
            if message.get_type() == dbus.lowlevel.MESSAGE_TYPE_METHOD_CALL:
                return dbus.lowlevel.HANDLER_RESULT_HANDLED
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED

        bus.add_message_filter(swallow)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
