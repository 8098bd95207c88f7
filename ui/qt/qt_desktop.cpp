/*
 * Binds the desktop seam to real Qt: each override hands its call straight to a toolkit class or
 * helper, and a single stateless instance, built on first use, is returned.
 */
#include "qt_desktop.h"

#include <QMessageBox>
#include <QSystemTrayIcon>

#include "message_box.h"
#include "timer_control.h"

namespace lz::ui::qt {
namespace {

class SystemDesktop final : public QtDesktop {
public:
    TimerControl* makeTimer(QObject* parent) override { return new PreciseTimer(parent); }
    void runMessageBox(QMessageBox& box) override { runUnblockingBox(box); }
    bool trayAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
};

}  // namespace

QtDesktop& systemDesktop() {
    static SystemDesktop desktop;
    return desktop;
}

}  // namespace lz::ui::qt
