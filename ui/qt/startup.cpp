#include "startup.h"

#include <QApplication>
#include <QFont>

#include "qt_window_system.h"

namespace lz::ui::qt {

void useDefaultGuiFont() {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    QApplication::setFont(font);
}

bool loadMainWindow(QtWindowSystem& windows, const WindowTemplate& tmpl) {
    windows.loadWindow(tmpl, false);
    if (windows.window(tmpl.name)) return true;
    windows.showMessage(kStartupFailure, kIconError, kStartupFailureTitle);
    return false;
}

}  // namespace lz::ui::qt
