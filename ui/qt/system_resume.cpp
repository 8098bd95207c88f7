#include "system_resume.h"

#include <utility>

namespace lz::ui::qt {

SystemResumeWatch::SystemResumeWatch(QDBusConnection bus, std::function<void()> resumed,
                                     QObject* parent)
    : QObject(parent), bus_(std::move(bus)), resumed_(std::move(resumed)) {
    // Qt matches the service against the name's owner, so a signal from any
    // other connection on the bus is dropped. Without a bus there is nothing
    // to subscribe on, and nothing ever comes.
    if (!bus_.isConnected()) return;
    bus_.connect(QStringLiteral("org.freedesktop.login1"),
                 QStringLiteral("/org/freedesktop/login1"),
                 QStringLiteral("org.freedesktop.login1.Manager"),
                 QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
}

// true comes before the sleep, false after the wake.
void SystemResumeWatch::onPrepareForSleep(bool sleeping) {
    if (!sleeping && resumed_) resumed_();
}

}  // namespace lz::ui::qt
