#include "portal_session_end.h"

#include <utility>

#include <QDBusMessage>
#include <QDBusObjectPath>

#include "gbk_text.h"

namespace lz::ui::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kMonitorToken = QStringLiteral("lanzhou_monitor");

// Flags of Inhibit: what may not happen; log-off covers the session's end.
constexpr uint kInhibitLogout = 1;

// session-state of StateChanged.
constexpr uint kRunning = 1;
constexpr uint kQueryEnd = 2;

}  // namespace

PortalSessionEnd::PortalSessionEnd(QDBusConnection bus, std::function<bool()> windowsAgree,
                                   QObject* parent)
    : QObject(parent), bus_(std::move(bus)), windowsAgree_(std::move(windowsAgree)) {}

// A Request's path is known before the call (the caller's unique name and the
// handle token), so its Response is listened for first and cannot be missed.
QString PortalSessionEnd::requestPath(const QString& token) const {
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

void PortalSessionEnd::start() {
    if (!bus_.isConnected()) return;
    bus_.connect(kService, requestPath(kMonitorToken), kRequest, QStringLiteral("Response"), this,
                 SLOT(onMonitorCreated(uint, QVariantMap)));
    bus_.connect(kService, kPath, kInhibit, QStringLiteral("StateChanged"), this,
                 SLOT(onStateChanged(QDBusObjectPath, QVariantMap)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInhibit, QStringLiteral("CreateMonitor"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), kMonitorToken},
                        {QStringLiteral("session_handle_token"), kMonitorToken}};
    // A bus without the portal answers with an error, and nothing follows.
    bus_.send(call);
}

void PortalSessionEnd::onMonitorCreated(uint response, const QVariantMap& results) {
    if (response != 0) return;
    session_ = results.value(QStringLiteral("session_handle")).value<QDBusObjectPath>().path();
}

void PortalSessionEnd::onStateChanged(const QDBusObjectPath& session, const QVariantMap& state) {
    if (session_.isEmpty() || session.path() != session_) return;
    const uint now = state.value(QStringLiteral("session-state")).toUInt();
    if (now == kRunning) {
        withdraw();
        return;
    }
    if (now != kQueryEnd) return;

    // The acknowledgement is due within a second; the notice waits for the
    // user. So the inhibitor is placed and the query acknowledged first.
    inhibit();
    QDBusMessage done = QDBusMessage::createMethodCall(kService, kPath, kInhibit,
                                                       QStringLiteral("QueryEndResponse"));
    done << QDBusObjectPath(session_);
    bus_.send(done);
    if (windowsAgree_()) withdraw();
}

void PortalSessionEnd::inhibit() {
    if (!inhibitor_.isEmpty()) return;
    const QString token = QStringLiteral("lanzhou_inhibit_%1").arg(++inhibitions_);
    inhibitor_ = requestPath(token);
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInhibit, QStringLiteral("Inhibit"));
    call << QString() << kInhibitLogout
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("reason"), fromGbk(kSessionEndReason)}};
    bus_.send(call);
}

void PortalSessionEnd::withdraw() {
    if (inhibitor_.isEmpty()) return;
    bus_.send(QDBusMessage::createMethodCall(kService, std::exchange(inhibitor_, QString()),
                                             kRequest, QStringLiteral("Close")));
}

}  // namespace lz::ui::qt
