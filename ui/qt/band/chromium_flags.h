#pragma once

#include <QByteArray>

namespace lz::ui::qt::band {

// The Chromium command line Qt WebEngine should start with, given what the
// user already put in QTWEBENGINE_CHROMIUM_FLAGS. Chromium refuses to run as
// root with its sandbox on, so only then is the sandbox switched off.
QByteArray chromiumFlags(const QByteArray& existing, bool runningAsRoot);

// Writes chromiumFlags() for this process into the environment. Must run before
// the first Qt WebEngine object exists: WebEngine reads the flags once.
void prepareChromiumEnvironment();

}  // namespace lz::ui::qt::band
