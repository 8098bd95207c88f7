#pragma once

#include <QString>

class QWidget;

namespace lz::ui::qt::band {

// The one entry point of the browser band library, looked up by name after the
// library has been loaded: creates the view as a child of `parent`, already
// navigating to `address`.
using Factory = QWidget* (*)(QWidget* parent, const QString& address);

inline constexpr char kFactorySymbol[] = "lanzhou_create_browser_band";

}  // namespace lz::ui::qt::band
