#pragma once

namespace lz::ui::qt {

// What the Qt build sets up before the program's start routine.

// The controls are laid out in pixels for characters 12 pixels high: the
// program's default GUI font is the desktop's family at that size.
void useDefaultGuiFont();

// Qt's own texts (the standard buttons of message boxes, the edit boxes'
// context menus) in Simplified Chinese, whatever the locale, so that they read
// as the program's own texts do: 确定, not OK. False when the catalogue is not
// installed; Qt's English texts remain.
bool useChineseQtTexts();

}  // namespace lz::ui::qt
