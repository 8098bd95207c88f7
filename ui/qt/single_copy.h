#pragma once

#include <optional>

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace lz::ui::qt {

// One running copy per user session: the first to claim the bus name is it;
// the others hand it their command line.

// What the running copy answered to a forwarded command line.
struct ForwardedReply {
    int exitCode = 0;
    QString out;
    QString err;
};

enum class Forwarding {
    Answered,  // the reply holds the answer
    NoCopy,    // no copy owns the name (or it went while asked)
    NoAnswer,  // the owner did not answer in time: stale or hung
};

struct ForwardResult {
    Forwarding outcome = Forwarding::NoCopy;
    ForwardedReply reply;
};

// Hands `arguments` with the working folder and the platform data to the
// running copy and waits up to `timeoutMs` for its answer.
ForwardResult forwardCommandLine(const QDBusConnection& bus, const QStringList& arguments,
                                 const QVariantMap& platformData, int timeoutMs);

// The activation token and startup id this process was given, as the
// running copy needs them to raise its window; taken out of the environment
// so that nothing started from here reuses them.
QVariantMap takeActivationData();

// Claims the name for this copy; with `replace`, from an owner that allows
// it (every copy does). True when this copy owns it now.
bool claimSessionName(const QDBusConnection& bus, bool replace);

// The unique name of the name's owner now, empty when none.
QString sessionNameOwner(const QDBusConnection& bus);

// Waits (running an event loop) until the name has an owner other than
// `formerOwner`; false after `timeoutMs`.
bool waitForNewOwner(const QDBusConnection& bus, const QString& formerOwner, int timeoutMs);

}  // namespace lz::ui::qt
