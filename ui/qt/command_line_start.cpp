#include "command_line_start.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>

#include "gbk_text.h"
#include "single_copy.h"
#include "ui/model/no_copy_running.h"

namespace lz::ui::qt {
namespace {

// The running copy answers at once; one that does not within this is hung.
constexpr int kAnswerMs = 5000;
// A copy started for a command shows its window and claims the name within this.
constexpr int kStartMs = 20000;

constexpr const char* kNoAnswer =
    "lanzhou: \xd4\xcb\xd0\xd0\xd6\xd0\xb5\xc4\xe1\xb0\xd6\xdb\xc3\xbb\xd3\xd0\xbb\xd8\xb4\xf0\n";  // lanzhou: 运行中的岚舟没有回答\n
constexpr const char* kNoBus =
    "lanzhou: \xce\xde\xb7\xa8\xc1\xac\xbd\xd3\xbb\xe1\xbb\xb0\xd7\xdc\xcf\xdf\n";  // lanzhou:
                                                                                    // 无法连接会话总线\n
constexpr const char* kNotStarted =
    "lanzhou: \xce\xb4\xc4\xdc\xc6\xf4\xb6\xaf\xe1\xb0\xd6\xdb\n";  // lanzhou: 未能启动岚舟\n

// `err` is GBK.
int told(const char* err, int code) {
    print({}, fromGbk(err));
    return code;
}

int answered(const ForwardedReply& reply) {
    print(reply.out, reply.err);
    return reply.exitCode;
}

// Its own program, detached, with no shell between and no terminal: its
// output would keep a script's pipe open.
bool startCopyForCommand() {
    QProcess copy;
    copy.setProgram(QCoreApplication::applicationFilePath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kStartedForCommand), QStringLiteral("1"));
    copy.setProcessEnvironment(environment);
    copy.setStandardInputFile(QProcess::nullDevice());
    copy.setStandardOutputFile(QProcess::nullDevice());
    copy.setStandardErrorFile(QProcess::nullDevice());
    return copy.startDetached();
}

}  // namespace

QStringList commandLineArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(const QString& out, const QString& err) {
    if (!out.isEmpty()) std::fputs(out.toLocal8Bit().constData(), stdout);
    if (!err.isEmpty()) std::fputs(err.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
}

std::optional<int> runAsClient(const QStringList& arguments, const Command& command) {
    if (command.kind == CommandKind::Show) return std::nullopt;
    const bool schedules =
        command.kind == CommandKind::ScheduleIn || command.kind == CommandKind::ScheduleAt;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return told(kNoBus, 1);

    ForwardResult result = forwardCommandLine(bus, arguments, takeActivationData(), kAnswerMs);
    if (result.outcome == Forwarding::Answered) return answered(result.reply);
    if (!schedules) {
        if (result.outcome == Forwarding::NoCopy) {
            std::vector<Text> given;
            for (const QString& argument : arguments) given.push_back(toGbk(argument));
            if (const std::optional<CommandReply> reply = answerWithoutRunningCopy(given, {})) {
                print(fromGbk(reply->out), fromGbk(reply->err));
                return reply->exitCode;
            }
        }
        return told(kNoAnswer, 1);
    }

    // A schedule starts a copy to run it, in the tray, and returns once it
    // runs there; a hung owner is replaced by that copy.
    const QString former = sessionNameOwner(bus);
    if (!startCopyForCommand()) return told(kNotStarted, 1);
    if (!waitForNewOwner(bus, result.outcome == Forwarding::NoAnswer ? former : QString(),
                         kStartMs))
        return told(kNotStarted, 1);
    result = forwardCommandLine(bus, arguments, {}, kAnswerMs);
    if (result.outcome == Forwarding::Answered) return answered(result.reply);
    return told(result.outcome == Forwarding::NoCopy ? kNotStarted : kNoAnswer, 1);
}

std::optional<int> claimOrHandOn(const QStringList& arguments, bool startedForCommand) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus there is no other copy to find: this one runs.
    if (!bus.isConnected()) return std::nullopt;
    const QVariantMap activation = takeActivationData();
    // A copy started for a command only asks whether the owner answers: the
    // command's own client hands it on.
    const QStringList handedOn =
        startedForCommand ? QStringList{QStringLiteral("--status")} : arguments;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (claimSessionName(bus, false)) return std::nullopt;
        const ForwardResult result = forwardCommandLine(bus, handedOn, activation, kAnswerMs);
        if (result.outcome == Forwarding::Answered) {
            if (startedForCommand) return 0;
            return answered(result.reply);
        }
        // A hung owner gives way; one that went leaves the name free.
        if (result.outcome == Forwarding::NoAnswer) {
            if (claimSessionName(bus, true)) return std::nullopt;
        }
    }
    return told(kNoAnswer, 1);
}

}  // namespace lz::ui::qt
