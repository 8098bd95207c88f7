#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs https_test_server.py for one test: a page at /news/101.html over HTTPS on
// 127.0.0.1, with a self-signed certificate made for the run.
class HttpsTestServer {
public:
    HttpsTestServer();
    ~HttpsTestServer();

    // Starts the server and waits (bounded) until it listens; false on failure.
    bool start();
    QString address(const QString& path) const;
    // Waits (bounded) until `count` more requests for `path` have been answered
    // since the last call, and returns how many were.
    int waitForRequests(const QString& path, int count);

private:
    QProcess process_;
    QByteArray output_;
    int port_ = 0;
    bool readLine(QByteArray& line);
};
