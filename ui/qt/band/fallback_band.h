#pragma once

#include <QString>

class QWidget;

namespace lz::ui::qt::band {

// What the band shows when the browser library is missing: a white panel with
// the address as a link.
QWidget* createFallbackBand(QWidget* parent, const QString& address);

}  // namespace lz::ui::qt::band
