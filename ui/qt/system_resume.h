#pragma once

#include <functional>

#include <QDBusConnection>
#include <QObject>

namespace lz::ui::qt {

// The machine's wake from sleep, as systemd-logind tells it on the system bus:
// PrepareForSleep(false) of org.freedesktop.login1.Manager. Only the signal
// of the bus name org.freedesktop.login1 counts, whoever else sends one of the
// same name. Without a system bus, or without logind, nothing ever comes.
class SystemResumeWatch final : public QObject {
    Q_OBJECT
public:
    SystemResumeWatch(QDBusConnection bus, std::function<void()> resumed,
                      QObject* parent = nullptr);

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    QDBusConnection bus_;
    std::function<void()> resumed_;
};

}  // namespace lz::ui::qt
