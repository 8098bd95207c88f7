#pragma once

#include <QString>

namespace lz::ui::qt {

// The installed face fontconfig ranks first for Simplified Chinese among the
// proportional ones, found with one sorted match rather than by asking Qt
// about every family; empty when no installed face covers the language.
QString installedChineseFace();

}  // namespace lz::ui::qt
