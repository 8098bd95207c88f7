#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "timer_control.h"
#include "ui/model/window_registry.h"

namespace lz::ui::qt {

// The schedules' warnings as desktop notifications: org.freedesktop.Notifications
// on the session bus, with the buttons 取消, 推迟10分钟 and 知道了. Every call is
// asynchronous, so the window never waits on the notification service. The
// service is asked once for its capabilities; where it offers no actions, has
// no owner on the bus, or does not answer within kAnswerDeadlineMs, nothing is
// shown and `withoutButtons` says so at once. A service that failed is not
// asked again until its name gains an owner.
// A warning is never stacked: the next one of a schedule is a new notification
// and the one before it is closed first. GNOME Shell 43 shows a replacement
// (replaces_id) as a banner without its buttons, so a replacement is not used.
// A warning is closed when withdrawn, when its window goes and when this
// object goes.
class DesktopWarnings final : public QObject {
    Q_OBJECT
public:
    using Key = WarningKey;
    // Gives the bus to use; asked once, on the first warning, so that nothing
    // connects to a bus before one is shown.
    using BusProvider = std::function<QDBusConnection()>;

    // Makes the timer that bounds the wait for the service's first answer.
    using TimerMaker = std::function<TimerControl*(QObject* parent)>;

    // How long the service has to answer the question of its capabilities.
    static constexpr int kAnswerDeadlineMs = 1000;
    // The object name of that timer, for tests that end it themselves.
    static constexpr const char* kDeadlineTimerName = "notificationAnswerDeadline";

    DesktopWarnings(BusProvider bus, const TimerMaker& makeTimer);
    ~DesktopWarnings() override;

    void show(const Key& key, const WarningNotice& notice);
    void withdraw(const Key& key);

    // Called when the user has answered a warning or closed it. It is off the
    // screen already.
    std::function<void(const Key&, WarningAnswer)> answered;
    // Called when the warning cannot be shown with its buttons.
    std::function<void(const Key&)> withoutButtons;

private:
    struct Shown {
        Key key{};
        std::uint64_t serial = 0;             // tells the answers of a Notify apart
        std::uint32_t id = 0;                 // the server's, once Notify has answered
        std::uint32_t replaced = 0;           // the one before, closed, while waiting
        bool waiting = false;                 // a Notify is on its way
        bool withdrawn = false;               // withdrawn while waiting: closed on the answer
        std::optional<WarningNotice> next{};  // shown once the waiting Notify answers
    };

    // What the service said it can do. Failed: no owner, no answer in time or
    // an error; Unknown again once the name gains an owner.
    enum class Buttons { Unknown, Asking, Offered, Lacking, Failed };

    QDBusConnection& bus();
    void askCapabilities();
    void ownerAnswered(std::uint64_t question, bool hasOwner);
    void capabilitiesAnswered(std::uint64_t question, std::optional<QStringList> capabilities);
    // The service failed: every waiting warning goes to the warning window.
    void serviceFailed();
    void flushPending();
    void cannotShow(const Key& key);
    void send(Shown& shown, const WarningNotice& notice);
    void notifyAnswered(std::uint64_t serial, std::optional<std::uint32_t> id);
    void close(std::uint32_t id);
    std::vector<Shown>::iterator find(const Key& key);
    std::vector<Shown>::iterator findId(std::uint32_t id);
    bool awaitingNewId() const;
    // The user's action on notification `id`, or none when it was closed.
    void userReplied(std::uint32_t id, const std::optional<QString>& action);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    BusProvider provider_;
    std::optional<QDBusConnection> bus_;
    std::vector<Shown> shown_;
    std::vector<std::pair<std::uint32_t, std::optional<QString>>> early_;
    std::uint64_t nextSerial_ = 1;
    Buttons buttons_ = Buttons::Unknown;
    std::uint64_t question_ = 0;  // tells the answers of one question apart
    TimerControl* deadline_ = nullptr;
    // Warnings waiting for the capabilities' answer, the latest of each.
    std::vector<std::pair<Key, WarningNotice>> pending_;
};

}  // namespace lz::ui::qt
