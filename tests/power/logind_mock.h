#pragma once

#include <sys/types.h>

#include <QDBusConnection>
#include <QString>
#include <QVariantList>
#include <string>
#include <vector>

namespace lz::power::test {

inline const QString managerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
inline const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// Drives python-dbusmock's logind on a private bus through the mock's own
// interface (org.freedesktop.DBus.Mock): adds what the template lacks, injects
// refusals and silences, and reads back the calls the mock received. Every call
// here has a timeout, so a broken mock fails a test rather than hanging it.
class LogindMock {
public:
    explicit LogindMock(const QString& busAddress);
    ~LogindMock();

    LogindMock(const LogindMock&) = delete;
    LogindMock& operator=(const LogindMock&) = delete;

    // Which logind the mock plays.
    enum class Generation {
        current,  // systemd 252: the *WithFlags requests besides the plain ones
        older,    // systemd before 248: only the plain PowerOff(b) and so on
    };

    // Back to the template's state with an empty call log, plus what systemd
    // 252's logind has and the template lacks: the *WithFlags requests (only
    // for Generation::current) and GetSessionByPID, answering with one session
    // of this process ("c1"). The requests check the type of their argument.
    // False, with error(), when the mock does not answer.
    bool reset(Generation generation = Generation::current);

    // Replaces `method` of the object at `path` (interface as the bus sees it).
    bool addMethod(const QString& path, const QString& interface, const QString& method,
                   const QString& inSignature, const QString& outSignature,
                   const QString& pythonCode);
    // `question` (CanPowerOff, CanReboot, ...) answers `answer`.
    bool setCan(const QString& question, const QString& answer);
    // The method answers with a D-Bus error of that name and text.
    bool refuse(const QString& path, const QString& interface, const QString& method,
                const QString& inSignature, const QString& outSignature, const QString& errorName,
                const QString& message = QStringLiteral("refused by the test"));
    // The method is logged, and then the mock stops (SIGSTOP) before replying,
    // so the reply never comes until resume().
    bool silence(const QString& path, const QString& interface, const QString& method,
                 const QString& inSignature, const QString& outSignature);
    // The mock stops (SIGSTOP) at once: nothing it is asked is answered until
    // resume(). False, with error(), when it could not be stopped.
    bool freeze();
    void resume();

    // Adds a session of this user, of logind's `type` ("x11", "wayland",
    // "tty", ...); its object path, or empty, with error(), when the mock
    // does not answer. The manager's call log is cleared after it.
    QString addSession(const QString& id, const QString& type);
    // As logind answers a process the desktop started outside any session:
    // GetSessionByPID has no session for it, and GetSession("auto") resolves to
    // `autoSession` (a path), or, when that is empty, to no session either.
    bool placeOutsideAnySession(const QString& autoSession);

    // The calls the object at `path` received since reset(), as "Method(arg, ...)".
    std::vector<std::string> calls(const QString& path);

    QString sessionPath() const { return QStringLiteral("/org/freedesktop/login1/session/c1"); }
    const QString& error() const { return error_; }

private:
    bool mockCall(const QString& path, const QString& method, const QVariantList& arguments,
                  QVariantList* reply = nullptr);
    bool addSessionOfThisProcess();

    QString connectionName_;
    QDBusConnection connection_;
    pid_t mockPid_ = 0;
    QString error_;
};

}  // namespace lz::power::test
