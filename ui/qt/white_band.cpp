// Stands in for the browser band when the build has no band library: a white
// panel where the page would be.

#include <QFrame>
#include <QPalette>

#include "ui/qt/band/browser_band.h"

namespace lz::ui::qt {

QWidget* createBrowserBand(QWidget* parent, const QString&) {
    auto* panel = new QFrame(parent);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

}  // namespace lz::ui::qt
