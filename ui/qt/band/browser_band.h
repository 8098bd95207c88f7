#pragma once

#include <QString>

class QWidget;

namespace lz::ui::qt {

// Creates the about window's browser band as a child of `parent`, already
// navigating to `address`. Qt WebEngine lives in a library of its own that is
// loaded on the first call, so a program that never opens the about window never
// maps it. Without that library the band is an empty white panel showing the
// address as a link.
QWidget* createBrowserBand(QWidget* parent, const QString& address);

}  // namespace lz::ui::qt
