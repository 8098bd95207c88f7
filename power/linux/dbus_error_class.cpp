/*
 * Turns the name of a D-Bus error into a power outcome state and a reason by looking it up in a
 * constant table built at compile time. LogindPlatform::failure passes each failed reply's name
 * through here and builds its PowerOutcome from the result. Nothing is kept between calls, so
 * their order does not matter.
 */
#include "dbus_error_class.h"

#include <array>

namespace lz::power {

namespace {

using State = PowerOutcome::State;

// The array's size is written out: a row added without raising it does not compile, and a size too
// large leaves rows with an empty name.
struct Entry {
    // Views a string literal, which lives as long as the program.
    std::string_view name;
    DBusErrorClass meaning;
};

// The timeout rows bypass this helper because they are not refusals; failure() returns before
// reading their reason.
constexpr DBusErrorClass refused(PowerRefusal why) { return {State::refused, why}; }

// Names from D-Bus itself, polkit, and logind (systemd 252 and
// later). Qt reports a connection it could not open, or one that went away, as
// Disconnected.
constexpr std::array<Entry, 21> entries{{
    {"org.freedesktop.DBus.Error.AccessDenied", refused(PowerRefusal::noPermission)},
    {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
     refused(PowerRefusal::noPermission)},
    {"org.freedesktop.DBus.Error.AuthFailed", refused(PowerRefusal::noPermission)},
    {"org.freedesktop.PolicyKit1.Error.NotAuthorized", refused(PowerRefusal::noPermission)},
    {"org.freedesktop.PolicyKit1.Error.Cancelled", refused(PowerRefusal::noPermission)},

    {"org.freedesktop.DBus.Error.ServiceUnknown", refused(PowerRefusal::noLoginManager)},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", refused(PowerRefusal::noLoginManager)},
    {"org.freedesktop.DBus.Error.Spawn.ServiceNotFound", refused(PowerRefusal::noLoginManager)},

    {"org.freedesktop.DBus.Error.Disconnected", refused(PowerRefusal::noSystemBus)},
    {"org.freedesktop.DBus.Error.NoServer", refused(PowerRefusal::noSystemBus)},

    {"org.freedesktop.DBus.Error.NoReply", {State::notAnsweredYet, PowerRefusal::unexplained}},
    {"org.freedesktop.DBus.Error.Timeout", {State::notAnsweredYet, PowerRefusal::unexplained}},
    {"org.freedesktop.DBus.Error.TimedOut", {State::notAnsweredYet, PowerRefusal::unexplained}},

    {"org.freedesktop.login1.NoSessionForPID", refused(PowerRefusal::noSession)},
    {"org.freedesktop.login1.NoSuchSession", refused(PowerRefusal::noSession)},
    {"org.freedesktop.login1.NoSuchUser", refused(PowerRefusal::noSession)},
    {"org.freedesktop.login1.NoUserForPID", refused(PowerRefusal::noSession)},

    {"org.freedesktop.login1.OperationInProgress", refused(PowerRefusal::inTheWay)},
    {"org.freedesktop.login1.BlockedByInhibitorLock", refused(PowerRefusal::inTheWay)},

    {"org.freedesktop.login1.SleepVerbNotSupported", refused(PowerRefusal::notSupported)},
    {"org.freedesktop.DBus.Error.NotSupported", refused(PowerRefusal::notSupported)},
}};

}  // namespace

DBusErrorClass classifyDBusError(std::string_view errorName) {
    // Whole names are compared, case included; no name occurs twice, so row order is free.
    for (const Entry& entry : entries)
        if (entry.name == errorName) return entry.meaning;
    // An unlisted name, such as UnknownMethod, still counts as refused; for unexplained, failure()
    // adds the system's own words.
    return refused(PowerRefusal::unexplained);
}

}  // namespace lz::power
