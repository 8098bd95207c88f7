#pragma once

#include <initializer_list>

#include <QString>

#include "ui/model/window_template.h"

namespace lz::ui::qt {

// What the Qt build sets up before the program's start routine.

// Before the application object: window contents go to the X server inside
// the requests that carry them rather than through shared memory. With shared
// memory Qt's xcb backing store waits for a round trip before painting again
// into pixels the server may still be reading, which the clock does every
// second; a repaint of a few characters costs less to send than to wait for.
// A QT_XCB_NO_MITSHM the user set is left as it is.
void sendWindowContentsInRequests();

// The controls are laid out in pixels for characters 12 pixels high: the
// program's default GUI font is the desktop's family at that size.
void useDefaultGuiFont();

// Qt's own texts (the standard buttons of message boxes, the edit boxes'
// context menus) in Simplified Chinese, whatever the locale, so that they read
// as the program's own texts do: 确定, not OK. False when the catalogue is not
// installed; Qt's English texts remain.
bool useChineseQtTexts();

// The templates name Windows faces (宋体, 新宋体) that a Linux desktop seldom
// has: fontconfig answers them with its default Latin face and Qt then looks
// for a fallback for every Chinese character. Each face the templates name and
// the system lacks is mapped to an installed face that covers Simplified
// Chinese, when there is one.
void substituteMissingFaces(std::initializer_list<const WindowTemplate*> templates);

// All three of the above, as every process that shows the program's windows
// (the program, the about window's own process) sets itself up, so that the
// windows look the same wherever they run.
void setUpLookAndTexts(std::initializer_list<const WindowTemplate*> templates);

// The about window's own program, lanzhou-about, found where the band library
// is looked for; empty when there is none, and the about window is then built
// in the program itself.
QString aboutWindowProgram();

}  // namespace lz::ui::qt
