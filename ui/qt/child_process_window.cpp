#include "child_process_window.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <utility>

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include "qt_window_system.h"
#include "timer_control.h"
#include "ui/model/window_plan.h"

namespace lz::ui::qt {
namespace {

// A cold start of the browser engine takes a few seconds; a child that has
// shown nothing after this long is taken for hung.
constexpr int kShowDeadlineMs = 30000;
// After its input has ended the child closes at once; one that does not is killed.
constexpr int kCloseDeadlineMs = 3000;

}  // namespace

ChildProcessWindow::ChildProcessWindow(QtWindowSystem& system, const WindowTemplate& tmpl,
                                       QString program)
    : RegisteredWindow(system, tmpl),
      program_(std::move(program)),
      process_(std::make_unique<QProcess>()),
      deadline_(system.desktop().makeTimer(nullptr)),
      self_(std::make_shared<ChildProcessWindow*>(this)) {
    process_->setProgram(program_);
    // Its messages go where the program's go; its standard output is ours.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const pid_t parent = ::getpid();
    process_->setChildProcessModifier([parent] {
        // Killed when the program ends, however it ends; a program that ended
        // before this line leaves no child either.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
    });
    // Events already queued for a window that has gone reach nothing.
    const std::weak_ptr<ChildProcessWindow*> window = self_;
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(), [window] {
        if (auto self = window.lock()) (*self)->readChild();
    });
    // Queued: a start that fails at once must not end the window while the
    // registry is still opening it.
    QObject::connect(
        process_.get(), &QProcess::finished, process_.get(),
        [window] {
            if (auto self = window.lock()) (*self)->childEnded();
        },
        Qt::QueuedConnection);
    QObject::connect(
        process_.get(), &QProcess::errorOccurred, process_.get(),
        [window](QProcess::ProcessError error) {
            auto self = window.lock();
            if (self && error == QProcess::FailedToStart) (*self)->childEnded();
        },
        Qt::QueuedConnection);

    deadline_->setObjectName(QString::fromLatin1(kShowDeadlineTimer));
    QObject::connect(deadline_.get(), &TimerControl::elapsed, deadline_.get(),
                     [this] { showDeadlinePassed(); });
}

// A child still closing is left to finish on its own, killed when it takes too
// long or the program ends; the window does not wait for it.
ChildProcessWindow::~ChildProcessWindow() {
    self_.reset();
    deadline_.reset();
    if (process_->state() == QProcess::NotRunning) return;
    QProcess* closing = process_.release();
    closing->disconnect();
    closing->setParent(QCoreApplication::instance());
    QObject::connect(closing, &QProcess::finished, closing, &QObject::deleteLater);
    QTimer::singleShot(kCloseDeadlineMs, closing, [closing] { closing->kill(); });
    // The program ending first takes the child with it, at once and quietly.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, closing,
                     [closing] {
                         closing->kill();
                         closing->waitForFinished(kCloseDeadlineMs);
                     });
}

bool ChildProcessWindow::canShow(const WindowTemplate& tmpl) { return !hasBehaviour(tmpl); }

qint64 ChildProcessWindow::processId() const { return process_->processId(); }

bool ChildProcessWindow::nativeVisible() const { return process_->state() != QProcess::NotRunning; }

void ChildProcessWindow::showFirst() {
    process_->start(QIODevice::ReadWrite);
    deadline_->start(kShowDeadlineMs);
}

void ChildProcessWindow::bringForward() {
    if (process_->state() == QProcess::Running) process_->write("activate\n");
}

void ChildProcessWindow::readChild() {
    while (process_->canReadLine()) {
        const QByteArray line = process_->readLine().trimmed();
        if (line == "shown") {
            shown_ = true;
            deadline_->stop();
        } else if (line == "closed") {
            // The window has gone; the process ends on its own.
            childEnded();
        }
    }
}

// The child is ended; its end closes the window.
void ChildProcessWindow::showDeadlinePassed() {
    deadline_->stop();
    if (shown_ || process_->state() == QProcess::NotRunning) return;
    process_->kill();
}

// The child's window is gone, whatever took it: a close request of this one.
void ChildProcessWindow::childEnded() {
    deadline_->stop();
    if (!isDestroyed()) closeRequested();
}

void ChildProcessWindow::tearDown() {
    deadline_->stop();
    if (process_->state() != QProcess::NotRunning) process_->closeWriteChannel();
}

}  // namespace lz::ui::qt
