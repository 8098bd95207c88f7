#pragma once

#include <functional>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <QVariantMap>

#include "ui/model/remote_command.h"

namespace lz::ui::qt {

// The running copy's face on the session bus, at sessionObjectPath() under
// the well-known name sessionBusName() (both from the program's id):
//
//   <id>.Run(as arguments, s workingFolder, a{sv} platformData) -> (i, s, s)
//       one command line, forwarded as typed; answers its exit code and
//       what it prints on standard output and standard error
//   <id>.ScheduleIn(s duration, s action) -> (i, s, s)
//   <id>.ScheduleAt(s clockTime, s action) -> (i, s, s)
//   <id>.Cancel() -> (i, s, s)
//   <id>.Postpone(s duration) -> (i, s, s)
//   <id>.Status(b json) -> (i, s, s)
//   <id>.Show(a{sv} platformData) -> (i, s, s)
//   org.freedesktop.Application.Activate(a{sv} platformData)
//   org.freedesktop.Application.Open(as uris, a{sv} platformData)
//   org.freedesktop.Application.ActivateAction(s name, av parameter, a{sv} platformData)
//       actions: show, cancel, postpone, quit
//
// An empty action or duration leaves it to the window (the action 组合框1
// shows, the default postponement). Each call runs on the user-interface
// thread through the program's CommandTarget. A call from another user, with
// the wrong arguments or too large is refused with an error reply; the
// program runs on.
class SessionCommands final : public QDBusVirtualObject {
public:
    // Calls that come before a target is set wait for it: the object is on
    // the bus before the name is claimed, so that nobody who finds the name
    // finds no object behind it.
    explicit SessionCommands(QDBusConnection connection);
    ~SessionCommands() override;

    void setTarget(CommandTarget& target);

    // Registers the object; false when the path is taken.
    bool exportOnBus();

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private:
    void answer(const QDBusMessage& message);
    QDBusMessage refusal(const QDBusMessage& message) const;
    QDBusMessage run(const QDBusMessage& message, const QStringList& arguments,
                     const QVariantMap& platformData);

    QDBusConnection connection_;
    CommandTarget* target_ = nullptr;
    QList<QDBusMessage> waiting_;
};

// The bus name and object path the program's id gives.
QString sessionBusName();
QString sessionObjectPath();
QString commandsInterface();

// Makes the activation token or startup id of the platform data the one
// the next raised window uses (Wayland: XDG_ACTIVATION_TOKEN; X11:
// DESKTOP_STARTUP_ID).
void useActivationData(const QVariantMap& platformData);

}  // namespace lz::ui::qt
