#pragma once

#include "ui/model/window_template.h"

namespace lz::ui::qt {

class QtWindowSystem;

// Start-up text shown when the main window cannot be created: 载入启动窗口失败
inline constexpr const char* kStartupFailure =
    "\xd4\xd8\xc8\xeb\xc6\xf4\xb6\xaf\xb4\xb0\xbf\xda\xca\xa7\xb0\xdc";
inline constexpr const char* kStartupFailureTitle = "\xb4\xed\xce\xf3";  // 错误

// The controls are laid out in pixels for characters 12 pixels high: the
// program's default GUI font is the desktop's family at that size.
void useDefaultGuiFont();

// Qt's own texts (the standard buttons of message boxes, the edit boxes'
// context menus) in Simplified Chinese, whatever the locale, so that they read
// as the program's own texts do: 确定, not OK. False when the catalogue is not
// installed; Qt's English texts remain.
bool useChineseQtTexts();

// Loads the main window, not modal. When it cannot be created the user is told
// in an error box and the result is false: the program then ends with -1
// without entering its event loop.
bool loadMainWindow(QtWindowSystem& windows, const WindowTemplate& tmpl);

}  // namespace lz::ui::qt
