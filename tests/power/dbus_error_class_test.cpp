// D-Bus error names, as logind, polkit and the bus give them, and what each
// means for a power request.
#include "power/linux/dbus_error_class.h"

#include <gtest/gtest.h>

namespace lz::power::test {
namespace {

using State = PowerOutcome::State;

struct Case {
    const char* name;
    State state;
    PowerRefusal refusal;
};

const Case cases[] = {
    // No permission: polkit says no, or would ask for a password.
    {"org.freedesktop.DBus.Error.AccessDenied", State::refused, PowerRefusal::noPermission},
    {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", State::refused,
     PowerRefusal::noPermission},
    {"org.freedesktop.DBus.Error.AuthFailed", State::refused, PowerRefusal::noPermission},
    {"org.freedesktop.PolicyKit1.Error.NotAuthorized", State::refused, PowerRefusal::noPermission},
    {"org.freedesktop.PolicyKit1.Error.Cancelled", State::refused, PowerRefusal::noPermission},
    // No login manager: nobody owns the name and no service file provides it.
    {"org.freedesktop.DBus.Error.ServiceUnknown", State::refused, PowerRefusal::noLoginManager},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", State::refused, PowerRefusal::noLoginManager},
    {"org.freedesktop.DBus.Error.Spawn.ServiceNotFound", State::refused,
     PowerRefusal::noLoginManager},
    // No system bus.
    {"org.freedesktop.DBus.Error.Disconnected", State::refused, PowerRefusal::noSystemBus},
    {"org.freedesktop.DBus.Error.NoServer", State::refused, PowerRefusal::noSystemBus},
    // No answer yet: not a refusal at all.
    {"org.freedesktop.DBus.Error.NoReply", State::notAnsweredYet, PowerRefusal::unexplained},
    {"org.freedesktop.DBus.Error.Timeout", State::notAnsweredYet, PowerRefusal::unexplained},
    {"org.freedesktop.DBus.Error.TimedOut", State::notAnsweredYet, PowerRefusal::unexplained},
    // No session to end.
    {"org.freedesktop.login1.NoSessionForPID", State::refused, PowerRefusal::noSession},
    {"org.freedesktop.login1.NoSuchSession", State::refused, PowerRefusal::noSession},
    {"org.freedesktop.login1.NoSuchUser", State::refused, PowerRefusal::noSession},
    {"org.freedesktop.login1.NoUserForPID", State::refused, PowerRefusal::noSession},
    // Something in the way.
    {"org.freedesktop.login1.OperationInProgress", State::refused, PowerRefusal::inTheWay},
    {"org.freedesktop.login1.BlockedByInhibitorLock", State::refused, PowerRefusal::inTheWay},
    // Not on this computer.
    {"org.freedesktop.login1.SleepVerbNotSupported", State::refused, PowerRefusal::notSupported},
    {"org.freedesktop.DBus.Error.NotSupported", State::refused, PowerRefusal::notSupported},
    // Nothing maps: the system's own words will follow ours.
    {"org.freedesktop.DBus.Error.Failed", State::refused, PowerRefusal::unexplained},
    {"org.freedesktop.DBus.Error.UnknownMethod", State::refused, PowerRefusal::unexplained},
    {"org.freedesktop.DBus.Error.InvalidArgs", State::refused, PowerRefusal::unexplained},
    {"org.example.Unheard", State::refused, PowerRefusal::unexplained},
    {"", State::refused, PowerRefusal::unexplained},
    // Names are matched whole and exactly.
    {"org.freedesktop.DBus.Error.AccessDenied.More", State::refused, PowerRefusal::unexplained},
    {"org.freedesktop.dbus.error.accessdenied", State::refused, PowerRefusal::unexplained},
    {"AccessDenied", State::refused, PowerRefusal::unexplained},
};

TEST(LogindErrorClass, EachErrorNameHasItsMeaning) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DBusErrorClass meaning = classifyDBusError(c.name);
        EXPECT_EQ(meaning.state, c.state);
        EXPECT_EQ(meaning.refusal, c.refusal);
    }
}

}  // namespace
}  // namespace lz::power::test
