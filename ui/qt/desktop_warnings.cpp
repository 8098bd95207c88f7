#include "desktop_warnings.h"

#include <algorithm>
#include <utility>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>

#include "gbk_text.h"

namespace lz::ui::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kCancelAction = QStringLiteral("cancel");
const QString kDismissAction = QStringLiteral("dismiss");
const QString kPostponeAction = QStringLiteral("postpone");
const QString kActionsCapability = QStringLiteral("actions");
// The urgency hint's "critical": the server keeps it on the screen.
constexpr unsigned char kCritical = 2;
// No expiry of our own; a critical notification stays until closed.
constexpr int kNeverExpires = 0;
// A lost answer must not keep a warning waiting for ever.
constexpr int kCallTimeoutMs = 5000;
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
// Replies kept for notifications whose id has not come yet.
constexpr std::size_t kEarlyReplies = 8;

}  // namespace

DesktopWarnings::DesktopWarnings(BusProvider bus, const TimerMaker& makeTimer)
    : provider_(std::move(bus)), deadline_(makeTimer(this)) {
    deadline_->setObjectName(QString::fromLatin1(kDeadlineTimerName));
    connect(deadline_, &TimerControl::elapsed, this, [this] {
        deadline_->stop();
        if (buttons_ == Buttons::Asking) serviceFailed();
    });
}

DesktopWarnings::~DesktopWarnings() {
    for (const Shown& s : shown_) close(s.id);
}

QDBusConnection& DesktopWarnings::bus() {
    if (!bus_) {
        bus_ = provider_ ? provider_() : QDBusConnection::sessionBus();
        if (bus_->isConnected()) {
            bus_->connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                          SLOT(onActionInvoked(uint, QString)));
            bus_->connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                          SLOT(onNotificationClosed(uint, uint)));
            // A service that failed is asked again once it has come up.
            auto* watcher = new QDBusServiceWatcher(
                kService, *bus_, QDBusServiceWatcher::WatchForRegistration, this);
            connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
                if (buttons_ == Buttons::Failed) buttons_ = Buttons::Unknown;
            });
        }
    }
    return *bus_;
}

std::vector<DesktopWarnings::Shown>::iterator DesktopWarnings::find(const Key& key) {
    return std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.key == key; });
}

std::vector<DesktopWarnings::Shown>::iterator DesktopWarnings::findId(std::uint32_t id) {
    return std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) {
        return id != 0 && (s.id == id || s.replaced == id);
    });
}

void DesktopWarnings::cannotShow(const Key& key) {
    if (withoutButtons) withoutButtons(key);
}

void DesktopWarnings::show(const Key& key, const WarningNotice& notice) {
    if (!bus().isConnected()) return cannotShow(key);
    if (buttons_ == Buttons::Lacking || buttons_ == Buttons::Failed) return cannotShow(key);
    if (buttons_ != Buttons::Offered) {
        auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const auto& p) { return p.first == key; });
        if (waiting == pending_.end()) {
            pending_.emplace_back(key, notice);
        } else {
            waiting->second = notice;
        }
        askCapabilities();
        return;
    }
    auto it = find(key);
    if (it == shown_.end()) {
        shown_.push_back(Shown{.key = key});
        it = std::prev(shown_.end());
    }
    it->withdrawn = false;
    if (it->waiting) {
        it->next = notice;
        return;
    }
    send(*it, notice);
}

// First whether the service runs at all: a name without an owner may still be
// activated by the bus, and an activation that never completes (a service file
// of a desktop that is not running) must not hold the warning back.
void DesktopWarnings::askCapabilities() {
    if (buttons_ == Buttons::Asking) return;
    buttons_ = Buttons::Asking;
    const std::uint64_t question = ++question_;
    deadline_->start(kAnswerDeadlineMs);
    QDBusMessage call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                       QStringLiteral("NameHasOwner"));
    call << kService;
    auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<bool> reply = *w;
                w->deleteLater();
                ownerAnswered(question, !reply.isError() && reply.value());
            });
}

void DesktopWarnings::ownerAnswered(std::uint64_t question, bool hasOwner) {
    if (question != question_ || buttons_ != Buttons::Asking) return;
    // Without an owner the warning window shows at once; the question still
    // goes out, so that a service the bus can start is up for the next one.
    if (!hasOwner) serviceFailed();
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<QStringList> reply = *w;
                w->deleteLater();
                capabilitiesAnswered(question, reply.isError()
                                                   ? std::nullopt
                                                   : std::optional<QStringList>(reply.value()));
            });
}

void DesktopWarnings::capabilitiesAnswered(std::uint64_t question,
                                           std::optional<QStringList> capabilities) {
    if (question != question_) return;
    deadline_->stop();
    if (!capabilities) {
        if (buttons_ == Buttons::Asking) serviceFailed();
        buttons_ = Buttons::Failed;
        return;
    }
    // A late answer still counts for the warnings to come.
    buttons_ = capabilities->contains(kActionsCapability) ? Buttons::Offered : Buttons::Lacking;
    flushPending();
}

void DesktopWarnings::serviceFailed() {
    deadline_->stop();
    buttons_ = Buttons::Failed;
    flushPending();
}

void DesktopWarnings::flushPending() {
    std::vector<std::pair<Key, WarningNotice>> waiting = std::move(pending_);
    pending_.clear();
    for (const auto& [key, notice] : waiting) {
        if (buttons_ == Buttons::Offered) {
            show(key, notice);
        } else {
            cannotShow(key);
        }
    }
}

void DesktopWarnings::send(Shown& shown, const WarningNotice& notice) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QStringList actions{kCancelAction,   fromGbk(notice.cancelLabel),
                              kPostponeAction, fromGbk(notice.postponeLabel),
                              kDismissAction,  fromGbk(notice.dismissLabel)};
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(kCritical)},
        {QStringLiteral("desktop-entry"), QStringLiteral("lanzhou")},
    };
    // Never a replacement (see the class): the warning before goes first.
    // An answer on it until the new one is up still reaches the schedule.
    shown.replaced = std::exchange(shown.id, 0);
    close(shown.replaced);
    // The program's name is the notice's summary.
    call << fromGbk(notice.summary) << uint{0} << QStringLiteral("lanzhou")
         << fromGbk(notice.summary) << fromGbk(notice.body) << actions << hints << kNeverExpires;

    shown.serial = nextSerial_++;
    shown.waiting = true;
    const std::uint64_t serial = shown.serial;
    auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, serial](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<uint> reply = *w;
                w->deleteLater();
                notifyAnswered(serial, reply.isError()
                                           ? std::nullopt
                                           : std::optional<std::uint32_t>(reply.value()));
            });
}

void DesktopWarnings::notifyAnswered(std::uint64_t serial, std::optional<std::uint32_t> id) {
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&](const Shown& s) { return s.serial == serial; });
    if (it == shown_.end()) return;
    it->waiting = false;
    if (!id) {
        // No service, or it failed: nothing is on the screen, and the
        // program's own window shows the warning, this one and the next.
        buttons_ = Buttons::Failed;
        const Key key = it->key;
        const bool wanted = !it->withdrawn;
        shown_.erase(it);
        if (wanted) cannotShow(key);
        return;
    }
    it->id = *id;
    it->replaced = 0;
    if (auto early = std::find_if(early_.begin(), early_.end(),
                                  [&](const auto& reply) { return reply.first == *id; });
        early != early_.end()) {
        const std::optional<QString> action = early->second;
        early_.erase(early);
        if (!awaitingNewId()) early_.clear();
        userReplied(*id, action);
        return;
    }
    if (!awaitingNewId()) early_.clear();
    if (it->withdrawn) {
        close(it->id);
        shown_.erase(it);
    } else if (it->next) {
        const WarningNotice next = *std::exchange(it->next, std::nullopt);
        send(*it, next);
    }
}

void DesktopWarnings::withdraw(const Key& key) {
    std::erase_if(pending_, [&](const auto& p) { return p.first == key; });
    auto it = find(key);
    if (it == shown_.end()) return;
    // The entry has to outlive the call: its answer tells which notification to close.
    if (it->waiting) {
        it->withdrawn = true;
        it->next.reset();
        return;
    }
    // With the entry gone, the NotificationClosed that follows matches nothing, so this withdrawal
    // is not reported through answered.
    close(it->id);
    shown_.erase(it);
}

void DesktopWarnings::close(std::uint32_t id) {
    if (id == 0 || !bus().isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << static_cast<uint>(id);
    // No one waits for the answer.
    call.setAutoStartService(false);
    bus().asyncCall(call, kCallTimeoutMs);
}

bool DesktopWarnings::awaitingNewId() const {
    return std::any_of(shown_.begin(), shown_.end(),
                       [](const Shown& s) { return s.waiting && s.id == 0; });
}

// Qt may hand over the server's signal before the answer of the Notify that
// made the notification: such a reply waits until that answer has come.
void DesktopWarnings::onActionInvoked(uint id, const QString& action) { userReplied(id, action); }

// The reason is ignored: expiry or closing by the server counts as Dismissed, like closing by the
// user.
void DesktopWarnings::onNotificationClosed(uint id, uint) { userReplied(id, std::nullopt); }

void DesktopWarnings::userReplied(std::uint32_t id, const std::optional<QString>& action) {
    auto it = findId(id);
    if (it == shown_.end()) {
        if (awaitingNewId() && early_.size() < kEarlyReplies) early_.emplace_back(id, action);
        return;
    }
    if (!action && it->waiting) return;  // closed by us: the next one is on its way
    const Key key = it->key;
    if (it->waiting) {
        // The next one is on its way: close it when it has come.
        it->withdrawn = true;
        it->next.reset();
    } else {
        // Closed by the user or the server, or about to be after an action:
        // the next warning starts a new one.
        if (action) close(it->id);
        shown_.erase(it);
    }
    if (!answered) return;
    if (action == kCancelAction) {
        answered(key, WarningAnswer::Cancelled);
    } else if (action == kPostponeAction) {
        answered(key, WarningAnswer::Postponed);
    } else {
        answered(key, WarningAnswer::Dismissed);
    }
}

}  // namespace lz::ui::qt
