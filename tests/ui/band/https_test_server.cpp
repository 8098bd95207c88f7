/*
 * Runs the Python server as a child process and follows it through the lines it prints. The port
 * line comes first, so start must succeed before address gives a usable URL. After that,
 * waitForRequests takes request lines from the same buffer, and a line once taken is not counted
 * again.
 */
#include "https_test_server.h"

#include <QDeadlineTimer>

namespace {
constexpr int kWaitMs = 20000;
}

HttpsTestServer::HttpsTestServer() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

HttpsTestServer::~HttpsTestServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();  // the server ends when its input closes
    if (!process_.waitForFinished(kWaitMs)) {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
}

bool HttpsTestServer::readLine(QByteArray& line) {
    // One deadline covers the whole line, so output arriving in pieces cannot stretch the wait.
    QDeadlineTimer deadline(kWaitMs);
    while (true) {
        // The event loop may have read the pipe already: take that first.
        output_ += process_.readAllStandardOutput();
        const qsizetype end = output_.indexOf('\n');
        if (end >= 0) {
            line = output_.left(end);
            output_.remove(0, end + 1);
            return true;
        }
        if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime()))) {
            return false;
        }
    }
}

bool HttpsTestServer::start() {
    process_.start(QStringLiteral(LANZHOU_TEST_PYTHON),
                   {QStringLiteral(LANZHOU_TEST_SERVER_SCRIPT)});
    QByteArray line;
    if (!process_.waitForStarted(kWaitMs) || !readLine(line) || !line.startsWith("port "))
        return false;
    // Skips the five characters of "port ". Text that is not a number converts to 0 and makes
    // start fail.
    port_ = line.mid(5).toInt();
    return port_ > 0;
}

QString HttpsTestServer::address(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(path);
}

int HttpsTestServer::waitForRequests(const QString& path, int count) {
    const QByteArray expected = "GET " + path.toUtf8();
    int seen = 0;
    QByteArray line;
    // Lines for other paths are dropped. The wait applies to each line, not to the whole count.
    while (seen < count && readLine(line)) {
        if (line == expected) ++seen;
    }
    return seen;
}
