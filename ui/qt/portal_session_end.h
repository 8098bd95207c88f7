#pragma once

#include <functional>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusObjectPath;

namespace lz::ui::qt {

// Why the program holds the session open, as the desktop shows it beside the
// log-off: 岚舟正在运行，请先退出岚舟
inline constexpr const char* kSessionEndReason =
    "\xe1\xb0\xd6\xdb\xd5\xfd\xd4\xda\xd4\xcb\xd0\xd0\xa3\xac\xc7\xeb\xcf\xc8\xcd\xcb\xb3\xf6"
    "\xe1\xb0\xd6\xdb";

// The session's log-off or shutdown query on desktops that have no XSMP
// session manager (Wayland): the Inhibit interface of the XDG desktop portal.
// A monitoring session reports the session's state; when the session is about
// to end ("query end") the program places a logout inhibitor with its reason
// and acknowledges within the second the portal allows, then puts the query to
// its windows (the close notice, hiding). When they agree the inhibitor is
// withdrawn; when the session goes back to running it is withdrawn too, so
// that the next log-off asks again. Without a portal nothing happens.
class PortalSessionEnd final : public QObject {
    Q_OBJECT
public:
    // `windowsAgree` puts the query to the windows: true when the session may
    // end.
    PortalSessionEnd(QDBusConnection bus, std::function<bool()> windowsAgree,
                     QObject* parent = nullptr);

    // Asks the portal for a monitoring session; its answer comes later.
    void start();

private slots:
    void onMonitorCreated(uint response, const QVariantMap& results);
    void onStateChanged(const QDBusObjectPath& session, const QVariantMap& state);

private:
    QString requestPath(const QString& token) const;
    void inhibit();
    void withdraw();

    QDBusConnection bus_;
    std::function<bool()> windowsAgree_;
    QString session_;    // the monitoring session's object path
    QString inhibitor_;  // the Request of the inhibitor in force, empty when none
    int inhibitions_ = 0;
};

}  // namespace lz::ui::qt
