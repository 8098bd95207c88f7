/*
 * Adds the sandbox switch to the user's flags when needed and stores the result for the engine to
 * read.
 */
#include "ui/qt/band/chromium_flags.h"

#include <QByteArrayList>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace lz::ui::qt::band {

namespace {

constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kNoSandbox[] = "--no-sandbox";

bool runningAsRoot() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

}  // namespace

QByteArray chromiumFlags(const QByteArray& existing, bool asRoot) {
    QByteArray flags = existing.simplified();
    // Compared as a whole word, so a longer switch that merely starts the same does not count, and
    // a second pass adds nothing.
    if (asRoot && !flags.split(' ').contains(kNoSandbox)) {
        if (!flags.isEmpty()) flags += ' ';
        flags += kNoSandbox;
    }
    return flags;
}

void prepareChromiumEnvironment() {
    const QByteArray existing = qgetenv(kFlagsVariable);
    const QByteArray flags = chromiumFlags(existing, runningAsRoot());
    // An unset variable that needs no switch compares equal as empty and stays unset.
    if (flags != existing) qputenv(kFlagsVariable, flags);
}

}  // namespace lz::ui::qt::band
