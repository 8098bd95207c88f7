#pragma once

#include "ui/qt/band/band_factory.h"

#include <QStringList>

namespace lz::ui::qt::band {

// The band library's file name; empty in a build without Qt WebEngine.
QString libraryFileName();

// Where the band library is looked for, in order: next to the executable (a
// build tree or a self-contained copy), then the library folder of an install
// relative to the executable, then the install location compiled in.
QStringList defaultLibraryDirectories();

// Loads the band library from the first of `directories` that holds it and
// resolves its factory; null when none holds a usable one. The library stays
// loaded for the rest of the process.
Factory loadFactory(const QStringList& directories);

}  // namespace lz::ui::qt::band
