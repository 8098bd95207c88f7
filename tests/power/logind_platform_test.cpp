/*
 * Runs numbered power actions through LogindPlatform against a mock logind on a private D-Bus bus,
 * then compares two things: the PowerOutcome the caller gets and the calls the mock logged. A
 * typical pass resets the mock, injects a refusal, odd answer or silence, performs one action and
 * reads the logs back. The injection has to follow the reset, which restores the template's state,
 * and a mock that was silenced has to be resumed before its log can be read. The last two tests
 * use buses of their own, one without logind and one already stopped, so they need no mock.
 */
#include "power/linux/logind_platform.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "logind_mock.h"
#include "power/power_action.h"
#include "private_system_bus.h"
#include "private_system_bus_environment.h"

namespace lz::power::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Short enough to keep the run fast, long enough for a loaded machine to answer.
constexpr int shortTimeoutMs = 300;
// A call that gave up at its timeout is back well before this.
constexpr milliseconds returnBound{3000};

using Calls = std::vector<std::string>;

// A named empty list, because a bare {} cannot be passed to EXPECT_EQ, whose template arguments
// cannot be deduced from braces.
Calls none() { return {}; }

// Gives each test a mock that has just been reset, and the helpers that run an action and read the
// logs. Tests that loop over cases reset again in each round, since SetUp runs once per test and
// not once per round.
class LogindPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        mock = std::make_unique<LogindMock>(PrivateSystemBusEnvironment::bus().address());
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a mock
        // that did not answer.
        ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());
    }
    // An ASSERT that fails between silencing the mock and the test's own resume() leaves the body
    // early. TearDown still runs then, so the mock does not stay stopped with later requests to it
    // unanswered.
    void TearDown() override { mock->resume(); }

    // One action through the system bus, which the environment made the private one.
    static PowerOutcome perform(int code, bool force,
                                int timeoutMs = LogindPlatform::defaultTimeoutMs,
                                QString* error = nullptr) {
        // A new platform object for each action, so neither the deadline nor the last error of an
        // earlier action can reach this one.
        LogindPlatform logind(timeoutMs);
        PowerOutcome outcome = performPowerAction(logind, code, force);
        // The error text is taken while `logind` still exists; the caller has no other way to it,
        // as the object ends with this function.
        if (error) *error = logind.lastError();
        return outcome;
    }

    // Both helpers ask the mock over the bus, so they get an answer only while it is running.
    // sessionCalls() reads session c1 alone; sessions added by a test are read with mock->calls()
    // and their own path.
    Calls managerCalls() { return mock->calls(managerPath); }
    Calls sessionCalls() { return mock->calls(mock->sessionPath()); }

    std::unique_ptr<LogindMock> mock;
};

// The platform runs inside the test process, so the process id it looks up is the test's own. It
// changes from run to run, so the expected text is built at run time.
std::string getSessionByThisPid() { return "GetSessionByPID(" + std::to_string(::getpid()) + ")"; }

// The question each action asks first; log-off (3) asks none.
const char* questionOf(int code) {
    // Null stands for "asks nothing" and covers log-off as well as codes that are no action.
    // Callers that turn the result into a string without checking it must keep to 1, 2, 4 and 5.
    switch (code) {
        case 1: return "CanPowerOff";
        case 2: return "CanReboot";
        case 4: return "CanSuspend";
        case 5: return "CanHibernate";
        default: return nullptr;
    }
}

// The manager calls of an action: its question, then `rest`.
Calls askedThen(int code, Calls rest) {
    // `rest` is a copy, so the question can be put in front of it: askedThen(1,
    // {"PowerOffWithFlags(0)"}) gives {"CanPowerOff()", "PowerOffWithFlags(0)"}. For code 3 the
    // list comes back as it was passed.
    if (const char* question = questionOf(code))
        rest.insert(rest.begin(), std::string(question) + "()");
    return rest;
}

// One row: the action asked for and the complete logs it must leave. The lists are compared whole,
// so an additional, repeated or reordered call fails the row just as a missing one does.
struct RequestCase {
    int code;
    bool force;
    Calls manager;  // calls logind's manager receives, in order
    Calls session;  // calls this process's session receives
};

TEST_F(LogindPlatformTest, EachCodeMakesExactlyItsOneRequest) {
    // `force` shows only in the flags argument of codes 1, 2, 4 and 5; log-off makes the same
    // calls either way. The last three rows are codes just outside 1 to 5 and a negative one,
    // which must not cause even a question.
    const RequestCase cases[] = {
        // Forced: flags 0; not forced: SD_LOGIND_ROOT_CHECK_INHIBITORS.
        {1, true, askedThen(1, {"PowerOffWithFlags(0)"}), none()},
        {1, false, askedThen(1, {"PowerOffWithFlags(1)"}), none()},
        {2, true, askedThen(2, {"RebootWithFlags(0)"}), none()},
        {2, false, askedThen(2, {"RebootWithFlags(1)"}), none()},
        {3, true, askedThen(3, {getSessionByThisPid()}), {"Terminate()"}},
        {3, false, askedThen(3, {getSessionByThisPid()}), {"Terminate()"}},
        {4, true, askedThen(4, {"SuspendWithFlags(0)"}), none()},
        {4, false, askedThen(4, {"SuspendWithFlags(1)"}), none()},
        {5, true, askedThen(5, {"HibernateWithFlags(0)"}), none()},
        {5, false, askedThen(5, {"HibernateWithFlags(1)"}), none()},
        {0, true, none(), none()},
        {6, true, none(), none()},
        {-1, true, none(), none()},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.force ? " forced" : " not forced"));
        // Empties the call log as well. Without it the second row would still find the first row's
        // CanPowerOff() and PowerOffWithFlags(0) ahead of its own calls.
        ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());

        EXPECT_EQ(perform(c.code, c.force).accepted(), c.code >= 1 && c.code <= 5);
        EXPECT_EQ(managerCalls(), c.manager);
        EXPECT_EQ(sessionCalls(), c.session);
    }
}

// Each action asks its own question and goes ahead only on its own "yes",
// whatever the other questions would answer: standby goes ahead where
// switching off would need a password, and the other way round.
TEST_F(LogindPlatformTest, EachActionAsksItsOwnQuestionAndGoesAheadOnlyOnYes) {
    // Indexed by action code. Slots 0 and 3 are null because the loop below never uses them: 0 is
    // no action and log-off has no question.
    const char* const requests[] = {nullptr, "PowerOffWithFlags(0)", "RebootWithFlags(0)",
                                    nullptr, "SuspendWithFlags(0)",  "HibernateWithFlags(0)"};
    for (int code : {1, 2, 4, 5}) {
        for (const char* answer : {"yes", "challenge", "no", "na", ""}) {
            SCOPED_TRACE(std::string(questionOf(code)) + " \"" + answer + "\"");
            const bool yes = std::string(answer) == "yes";
            ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());
            for (int other : {1, 2, 4, 5}) {
                // The other three questions get the opposite kind of answer, so asking the wrong
                // one shows. With code 4 and "challenge", CanPowerOff says "yes": a platform that
                // went by it would suspend, and the check on accepted() would fail.
                const QString reply = other == code ? QLatin1String(answer)
                                                    : QLatin1String(yes ? "challenge" : "yes");
                ASSERT_TRUE(mock->setCan(QLatin1String(questionOf(other)), reply))
                    << qPrintable(mock->error());
            }

            const PowerOutcome outcome = perform(code, true);
            EXPECT_EQ(outcome.accepted(), yes);
            // "challenge" would need a password, "no" is no; "na": this computer cannot.
            const std::string a = answer;
            // The empty answer falls through to `unexplained`, as it is none of logind's known
            // words. So does "yes", but there the value goes unused.
            const PowerRefusal why = a == "na"                       ? PowerRefusal::notSupported
                                     : a == "challenge" || a == "no" ? PowerRefusal::noPermission
                                                                     : PowerRefusal::unexplained;
            // `refusal` is compared only when the action was refused; after a "yes" there is no
            // reason to expect in it.
            if (!yes) {
                EXPECT_EQ(outcome.refusal, why);
            }
            // Even the empty answer leaves no detail: the mock replied without an error, so there
            // are no words of the system to pass on.
            EXPECT_TRUE(outcome.detail.empty());
            // A "yes" for code 4 must log CanSuspend() and then SuspendWithFlags(0); with another
            // answer CanSuspend() stands alone, which proves that the request was held back and
            // not merely reported as refused.
            EXPECT_EQ(managerCalls(), askedThen(code, yes ? Calls{requests[code]} : Calls{}));
            EXPECT_EQ(sessionCalls(), none());
        }
    }
}

TEST_F(LogindPlatformTest, LogOffAsksNoQuestion) {
    ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());
    // Every question would answer "no", so a log-off that depended on one of them would be
    // refused, and one that merely asked would leave an entry in the manager's log.
    for (const char* question : {"CanPowerOff", "CanReboot", "CanSuspend", "CanHibernate"})
        ASSERT_TRUE(mock->setCan(QLatin1String(question), QStringLiteral("no")))
            << qPrintable(mock->error());

    EXPECT_TRUE(perform(3, true).accepted());
    EXPECT_EQ(managerCalls(), Calls{getSessionByThisPid()});
    EXPECT_EQ(sessionCalls(), Calls{"Terminate()"});
}

// GNOME and Plasma start programs in systemd user scopes, outside any login
// session: log-off then ends the user's graphical session as logind resolves
// it for such a caller, once, and nothing else.
TEST_F(LogindPlatformTest, LogOffOutsideAnySessionEndsTheUsersGraphicalSession) {
    for (const char* type : {"x11", "wayland"}) {
        for (bool force : {true, false}) {
            SCOPED_TRACE(std::string(type) + (force ? " forced" : ""));
            ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());
            // The session has to exist before placeOutsideAnySession() can point "auto" at its
            // path. addSession() also clears the manager's log, so this preparation does not show
            // among the calls checked below.
            const QString desktop = mock->addSession(QStringLiteral("c2"), QLatin1String(type));
            ASSERT_FALSE(desktop.isEmpty()) << qPrintable(mock->error());
            // The new session's log must be empty at this point, so that the Terminate() found
            // later can only come from the action.
            ASSERT_TRUE(mock->placeOutsideAnySession(desktop) && mock->calls(desktop).empty())
                << qPrintable(mock->error());

            EXPECT_TRUE(perform(3, force).accepted());
            // The lookup by process id comes first, and "auto" is tried only after it found no
            // session. The outer parentheses keep the macro from splitting the list at its comma.
            EXPECT_EQ(managerCalls(), (Calls{getSessionByThisPid(), "GetSession(\"auto\")"}));
            EXPECT_EQ(mock->calls(desktop), Calls{"Terminate()"});
            // This reads c1, the session reset() set up. Ending it would be wrong here, because
            // logind no longer names it as the caller's.
            EXPECT_EQ(sessionCalls(), none());
        }
    }
}

// Without a graphical session of the user there is nothing to log off from:
// no session is ended, and the refusal says so.
TEST_F(LogindPlatformTest, LogOffOutsideAnySessionWithoutAGraphicalOneIsRefused) {
    struct Case {
        const char* what;
        const char* autoType;  // the type of the session "auto" resolves to; nullptr: none
    };
    for (const Case& c : {Case{"no session at all", nullptr}, Case{"only a text console", "tty"},
                          Case{"only a remote shell", "unspecified"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());
        // Stays empty when `autoType` is null, and placeOutsideAnySession() takes an empty path to
        // mean that "auto" finds no session either.
        QString other;
        if (c.autoType) {
            other = mock->addSession(QStringLiteral("c3"), QLatin1String(c.autoType));
            ASSERT_FALSE(other.isEmpty()) << qPrintable(mock->error());
        }
        ASSERT_TRUE(mock->placeOutsideAnySession(other)) << qPrintable(mock->error());

        const PowerOutcome outcome = perform(3, true);
        EXPECT_TRUE(outcome.refused());
        EXPECT_EQ(outcome.refusal, PowerRefusal::noSession);
        EXPECT_TRUE(outcome.detail.empty());
        // The three cases make the same two lookups. They differ in what "auto" yields: no
        // session, or one whose type is not graphical.
        EXPECT_EQ(managerCalls(), (Calls{getSessionByThisPid(), "GetSession(\"auto\")"}));
        EXPECT_EQ(sessionCalls(), none());
        // With no session added there is no path whose log could be read. Otherwise the session
        // "auto" found must have been left running, though logind offered it.
        if (!other.isEmpty()) {
            EXPECT_EQ(mock->calls(other), none());
        }
    }
}

struct Refusal {
    const char* what;
    int code;
    // A plain function pointer, so the lambdas in the table cannot capture anything: they reach
    // the mock through their parameter and the paths through constants of the namespace.
    bool (*inject)(LogindMock&);
    Calls manager;
    Calls session;
    const char* error;  // what lastError() says
    PowerRefusal refusal;
    const char*
        detail;  // what the user is told beyond the class: the system's words only where none fits
};

// The text the mock's refusals carry.
const char* const refusedByTest = "refused by the test";

// Each row spoils one step of an action and expects it to stop there. `manager` and `session` show
// how far it came, `error` what the log text says, and `refusal` with `detail` what the caller can
// tell the user.
TEST_F(LogindPlatformTest, AnErrorReplyOrAStrangeAnswerGivesFalse) {
    const std::string check = "CanPowerOff()";
    // A refusal for want of permission after a "yes": is a block inhibitor in the way?
    const std::string listInhibitors = "ListInhibitors()";
    const Refusal cases[] = {
        {"CanPowerOff fails",
         1,
         [](LogindMock& m) {
             // The question itself fails, so no request follows. ListInhibitors() is not called
             // either: that look is for a request refused after its question was answered "yes".
             return m.refuse(managerPath, managerInterface, QStringLiteral("CanPowerOff"),
                             QString(), QStringLiteral("s"),
                             QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {check},
         none(),
         refusedByTest,
         PowerRefusal::noPermission,
         ""},
        {"CanPowerOff answers a boolean",
         1,
         [](LogindMock& m) {
             // A proper reply of the wrong type, not an error reply. A true value must not pass
             // for "yes", and since no error came with it, lastError() is expected to be empty.
             return m.addMethod(managerPath, managerInterface, QStringLiteral("CanPowerOff"),
                                QString(), QStringLiteral("b"), QStringLiteral("ret = True"));
         },
         {check},
         none(),
         "",
         PowerRefusal::unexplained,
         ""},
        {"power-off refused",
         1,
         [](LogindMock& m) {
             // Signature "t" is D-Bus's unsigned 64-bit integer, the type of the flags argument.
             // The row sets up no block inhibitor, so the look at ListInhibitors() changes nothing
             // and the class stays noPermission.
             return m.refuse(managerPath, managerInterface, QStringLiteral("PowerOffWithFlags"),
                             QStringLiteral("t"), QString(),
                             QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {check, "PowerOffWithFlags(0)", listInhibitors},
         none(),
         refusedByTest,
         PowerRefusal::noPermission,
         ""},
        {"restart would need a password", 2,
         [](LogindMock& m) {
             // The demand for a password is handled like AccessDenied: same class, same look at
             // the inhibitors, and no detail because the class already says enough.
             return m.refuse(
                 managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                 QStringLiteral("t"), QString(),
                 QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"));
         },
         askedThen(2, {"RebootWithFlags(0)", listInhibitors}), none(), refusedByTest,
         PowerRefusal::noPermission, ""},
        {"suspend refused", 4,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("SuspendWithFlags"),
                             QStringLiteral("t"), QString(),
                             QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         askedThen(4, {"SuspendWithFlags(0)", listInhibitors}), none(), refusedByTest,
         PowerRefusal::noPermission, ""},
        {"hibernation not supported", 5,
         [](LogindMock& m) {
             // The error name alone decides the class. This is no matter of permission, so the
             // inhibitors are not looked at, and the mock's text reaches lastError() but not
             // `detail`.
             return m.refuse(managerPath, managerInterface, QStringLiteral("HibernateWithFlags"),
                             QStringLiteral("t"), QString(),
                             QStringLiteral("org.freedesktop.login1.SleepVerbNotSupported"));
         },
         askedThen(5, {"HibernateWithFlags(0)"}), none(), refusedByTest, PowerRefusal::notSupported,
         ""},
        {"another operation in the way",
         1,
         [](LogindMock& m) {
             // Gives inTheWay straight from the error name, without ListInhibitors(). The test on
             // block inhibitors below reaches the same class by the other way, through the list.
             return m.refuse(managerPath, managerInterface, QStringLiteral("PowerOffWithFlags"),
                             QStringLiteral("t"), QString(),
                             QStringLiteral("org.freedesktop.login1.OperationInProgress"));
         },
         {check, "PowerOffWithFlags(0)"},
         none(),
         refusedByTest,
         PowerRefusal::inTheWay,
         ""},
        {"a refusal of no known class", 2,
         [](LogindMock& m) {
             // An error name outside the known classes is the one case here where the system's own
             // words reach the user. The same four characters are expected as UTF-8 in `error` and
             // as eight GBK bytes in `detail`.
             return m.refuse(managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                             QStringLiteral("t"), QString(), QStringLiteral("org.example.Unheard"),
                             QStringLiteral("稍后再试"));
         },
         askedThen(2, {"RebootWithFlags(0)"}), none(), "稍后再试", PowerRefusal::unexplained,
         "\xc9\xd4\xba\xf3\xd4\xd9\xca\xd4"},  // 稍后再试 in GBK
        {"the session looked up refuses",
         3,
         [](LogindMock& m) {
             // Only the answer that there is no session leads on to GetSession("auto"). This
             // lookup fails for another reason, so log-off stops without trying a different
             // session.
             return m.refuse(managerPath, managerInterface, QStringLiteral("GetSessionByPID"),
                             QStringLiteral("u"), QStringLiteral("o"),
                             QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {getSessionByThisPid()},
         none(),
         refusedByTest,
         PowerRefusal::noPermission,
         ""},
        {"session answered as a string",
         3,
         [](LogindMock& m) {
             // The text is the right path, but it is typed as a string ("s") and not as an object
             // path ("o"). It must not be followed, so the session receives no Terminate().
             return m.addMethod(managerPath, managerInterface, QStringLiteral("GetSessionByPID"),
                                QStringLiteral("u"), QStringLiteral("s"),
                                QStringLiteral("ret = '%1'").arg(m.sessionPath()));
         },
         {getSessionByThisPid()},
         none(),
         "",
         PowerRefusal::unexplained,
         ""},
        {"session refuses to end",
         3,
         [](LogindMock& m) {
             // The only refusal in this table that comes from the session object and not the
             // manager. Although it is AccessDenied, log-off does not go on to ask for inhibitors.
             return m.refuse(m.sessionPath(), sessionInterface, QStringLiteral("Terminate"),
                             QString(), QString(),
                             QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {getSessionByThisPid()},
         {"Terminate()"},
         refusedByTest,
         PowerRefusal::noPermission,
         ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: reset() after the injection would undo it. If either step fails, the
        // row ends here with the mock's own error.
        ASSERT_TRUE(mock->reset() && c.inject(*mock)) << qPrintable(mock->error());

        QString error;
        const PowerOutcome outcome =
            perform(c.code, true, LogindPlatform::defaultTimeoutMs, &error);
        EXPECT_TRUE(outcome.refused());
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(outcome.detail, c.detail);
        EXPECT_EQ(managerCalls(), c.manager);
        EXPECT_EQ(sessionCalls(), c.session);
        // lastError() is compared even where `detail` is empty, so the log keeps the system's
        // words when the user is shown only the class.
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// A forced request that polkit will not let override a block inhibitor
// without a password is refused for want of permission: the inhibitor of that
// kind is what the user is told stands in the way.
TEST_F(LogindPlatformTest, ABlockInhibitorIsWhatStandsInTheWay) {
    struct Case {
        const char* what;
        int code;
        const char* request;
        // Pasted behind "ret = " as the body of the mocked method, so it has to be valid Python
        // that fits the signature a(ssssuu): four strings and two unsigned numbers.
        const char* inhibitors;  // python list of (what, who, why, mode, uid, pid)
        PowerRefusal refusal;
    };
    // An entry counts only if its mode is "block" and its colon-separated kinds include the one
    // the action needs: shutdown for codes 1 and 2, sleep for 4 and 5. In the restart row the
    // first entry is a mere delay, and the second, 'sleep:shutdown' with 'block', gives inTheWay.
    // A block on sleep does not explain a refused power-off, which stays noPermission.
    const Case cases[] = {
        {"a block on shutdown, power off", 1, "PowerOffWithFlags",
         "[('shutdown', 'Burner', 'burning a disc', 'block', 1000, 42)]", PowerRefusal::inTheWay},
        {"a block on several kinds, restart", 2, "RebootWithFlags",
         "[('idle:sleep', 'Player', 'a film', 'delay', 1000, 41), ('sleep:shutdown', 'Updater', 'updating', 'block', 0, "
         "40)]",
         PowerRefusal::inTheWay},
        {"a block on sleep, standby", 4, "SuspendWithFlags",
         "[('sleep', 'Copier', 'copying', 'block', 1000, 42)]", PowerRefusal::inTheWay},
        {"a block on sleep only, power off", 1, "PowerOffWithFlags",
         "[('sleep', 'Copier', 'copying', 'block', 1000, 42)]", PowerRefusal::noPermission},
        {"a delay only, hibernate", 5, "HibernateWithFlags",
         "[('sleep', 'Locker', 'locking the screen', 'delay', 1000, 42)]",
         PowerRefusal::noPermission},
        {"no inhibitor", 2, "RebootWithFlags", "[]", PowerRefusal::noPermission},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            mock->reset() &&
            mock->addMethod(managerPath, managerInterface, QStringLiteral("ListInhibitors"),
                            QString(), QStringLiteral("a(ssssuu)"),
                            QStringLiteral("ret = ") + QLatin1String(c.inhibitors)) &&
            mock->refuse(
                managerPath, managerInterface, QLatin1String(c.request), QStringLiteral("t"),
                QString(),
                QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired")))
            << qPrintable(mock->error());

        const PowerOutcome outcome = perform(c.code, true);
        EXPECT_TRUE(outcome.refused());
        EXPECT_EQ(outcome.refusal, c.refusal);
        // The list is read once, after the refusal, and the request is not sent a second time
        // whatever the list says.
        EXPECT_EQ(managerCalls(),
                  askedThen(c.code, {std::string(c.request) + "(0)", "ListInhibitors()"}));
    }
}

struct Silence {
    const char* what;
    int code;
    bool (*inject)(LogindMock&);
    Calls manager;  // as the mock logged them once it was let go again
    Calls session;
};

TEST_F(LogindPlatformTest, AReplyThatNeverComesGivesFalseAtTheTimeout) {
    const std::string check = "CanPowerOff()";
    // Each row silences one call, and the expected logs end with that call: silence() logs it
    // before the mock stops, and the action must send nothing after it.
    const Silence cases[] = {
        {"CanPowerOff",
         1,
         [](LogindMock& m) {
             return m.silence(managerPath, managerInterface, QStringLiteral("CanPowerOff"),
                              QString(), QStringLiteral("s"));
         },
         {check},
         none()},
        {"PowerOffWithFlags",
         1,
         [](LogindMock& m) {
             return m.silence(managerPath, managerInterface, QStringLiteral("PowerOffWithFlags"),
                              QStringLiteral("t"), QString());
         },
         {check, "PowerOffWithFlags(0)"},
         none()},
        {"GetSessionByPID",
         3,
         [](LogindMock& m) {
             return m.silence(managerPath, managerInterface, QStringLiteral("GetSessionByPID"),
                              QStringLiteral("u"), QStringLiteral("o"));
         },
         {getSessionByThisPid()},
         none()},
        {"Session.Terminate",
         3,
         [](LogindMock& m) {
             return m.silence(m.sessionPath(), sessionInterface, QStringLiteral("Terminate"),
                              QString(), QString());
         },
         {getSessionByThisPid()},
         {"Terminate()"}},
    };
    for (const Silence& c : cases) {
        SCOPED_TRACE(std::string("no reply to ") + c.what);
        ASSERT_TRUE(mock->reset() && c.inject(*mock)) << qPrintable(mock->error());

        // A steady clock, so that setting the machine's time during the wait cannot distort the
        // measured span.
        const auto start = steady_clock::now();
        QString error;
        const PowerOutcome result = perform(c.code, true, shortTimeoutMs, &error);
        const auto waited = steady_clock::now() - start;
        // Reading the logs below means asking the mock, which cannot answer while it is stopped.
        mock->resume();

        // No answer is not a refusal: the request may still be carried out.
        // Unless the question was whether it may run: then nothing was asked.
        if (std::string(c.what) == "CanPowerOff") {
            // The row is recognised by its `what` text, so renaming that row would send it to the
            // other branch.
            EXPECT_TRUE(result.refused());
            EXPECT_EQ(result.refusal, PowerRefusal::unanswered);
        } else {
            // This branch also takes the silent session lookup of log-off, not only the silent
            // requests.
            EXPECT_TRUE(result.notAnsweredYet());
        }
        EXPECT_FALSE(error.isEmpty());
        // It gave up waiting (libdbus's timer is coarse), not at an error reply.
        EXPECT_GE(waited, milliseconds(shortTimeoutMs / 2));
        // Allows 3000 ms for a 300 ms timeout. A call left at the bus library's usual 25 seconds
        // would fail here.
        EXPECT_LT(waited, returnBound);
        EXPECT_EQ(managerCalls(), c.manager);
        EXPECT_EQ(sessionCalls(), c.session);
    }
}

// The calls of one action share one deadline: a slow answer to the question
// leaves the request only what is left, so a silent logind costs the action
// its budget once, not once per call.
TEST_F(LogindPlatformTest, TheCallsOfOneActionShareOneDeadline) {
    constexpr milliseconds budget{1500};
    constexpr milliseconds slowAnswer{1000};
    // The division turns 1000 ms into the seconds Python's sleep() takes, in floating point so
    // that a fraction would survive. No reset() is needed first, as SetUp has done it and this
    // test performs a single action.
    ASSERT_TRUE(mock->addMethod(managerPath, managerInterface, QStringLiteral("CanReboot"),
                                QString(), QStringLiteral("s"),
                                QStringLiteral("__import__('time').sleep(%1)\nret = 'yes'")
                                    .arg(double(slowAnswer.count()) / 1000)) &&
                mock->silence(managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                              QStringLiteral("t"), QString()))
        << qPrintable(mock->error());

    const auto start = steady_clock::now();
    // The question uses up about 1000 of the 1500 ms, which leaves about 500 ms for the request
    // that is never answered.
    const PowerOutcome result = perform(2, true, int(budget.count()));
    const auto waited = steady_clock::now() - start;
    mock->resume();

    EXPECT_TRUE(result.notAnsweredYet());
    EXPECT_EQ(managerCalls(), (Calls{"CanReboot()", "RebootWithFlags(0)"}));
    // The wait must lie from 1400 ms up to, but not including, 2000 ms. One shared deadline ends
    // near 1500 ms, while a separate timeout for each call would end near 2500 ms.
    EXPECT_GE(waited, budget - milliseconds(100));
    // A timeout of its own for each call would end at slowAnswer + budget.
    EXPECT_LT(waited, budget + (slowAnswer / 2));
}

// The privilege step itself fails when nothing answers for logind, so these
// need no mock to look at: a request could not have gone anywhere.
TEST(LogindPlatformWithoutLogind, EveryCodeGivesFalseAtOnceWhenLogindIsMissing) {
    PrivateSystemBus bare(PrivateSystemBus::Logind::absent);
    // The bus itself must have started; otherwise the refusals below would stem from a missing bus
    // and not from the missing logind.
    ASSERT_TRUE(bare.error().isEmpty()) << qPrintable(bare.error());
    // Log-off is included: it asks no question, yet it must get the same noLoginManager refusal as
    // the others.
    for (int code = 1; code <= 5; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        // The address is passed in because the plain constructor would go to the environment's
        // bus, where the mock answers as logind.
        LogindPlatform logind(bare.address(), shortTimeoutMs);
        const auto start = steady_clock::now();
        const PowerOutcome outcome = performPowerAction(logind, code, true);
        EXPECT_LT(steady_clock::now() - start, returnBound);
        EXPECT_TRUE(outcome.refused());
        EXPECT_EQ(outcome.refusal, PowerRefusal::noLoginManager) << qPrintable(logind.lastError());
        EXPECT_TRUE(outcome.detail.empty());
        EXPECT_FALSE(logind.lastError().isEmpty());
    }
}

TEST(LogindPlatformWithoutLogind, EveryCodeGivesFalseAtOnceWhenThereIsNoBus) {
    PrivateSystemBus gone(PrivateSystemBus::Logind::absent);
    ASSERT_TRUE(gone.error().isEmpty()) << qPrintable(gone.error());
    // Started first and then stopped, so that the address is well formed but nobody listens there
    // any more. That has to give noSystemBus, a different refusal from the one for a running bus
    // without logind.
    gone.stop();
    for (int code = 1; code <= 5; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        LogindPlatform logind(gone.address(), shortTimeoutMs);
        const auto start = steady_clock::now();
        const PowerOutcome outcome = performPowerAction(logind, code, true);
        EXPECT_LT(steady_clock::now() - start, returnBound);
        EXPECT_TRUE(outcome.refused());
        EXPECT_EQ(outcome.refusal, PowerRefusal::noSystemBus) << qPrintable(logind.lastError());
        EXPECT_TRUE(outcome.detail.empty());
        EXPECT_FALSE(logind.lastError().isEmpty());
    }
}

}  // namespace
}  // namespace lz::power::test

// Takes the place of gtest's stock main, because the fixture needs the environment's bus and
// perform() needs the system bus to be that private one. Nothing else in these tests sets this up.
int main(int argc, char** argv) { return lz::power::test::runTestsOnPrivateSystemBus(argc, argv); }
