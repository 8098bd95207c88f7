#pragma once

namespace lz::ui::win32 {

// The XP-like drawing of the standard controls in the flat blue scheme, for the
// whole thread: push buttons, check boxes, radio buttons, group boxes, edit
// boxes, drop-down lists with their opened lists and spinners, in the windows
// that exist now (a walk of the thread's windows and their children) and in
// every window made later (a hook on the thread's window creation), message
// boxes included. Labels, pictures and the browser panel keep their drawing.
void switchOnXpLook();
void switchOffXpLook();

}  // namespace lz::ui::win32
