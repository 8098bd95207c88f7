#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// Where the program's windows take their colours from, one source at a time:
// the system's colours (GetSysColor) while high contrast is on, so that the
// user's scheme holds for every control, text and focus rectangle; else the XP
// scheme throughout, whatever colours the system has, so that a dark scheme
// never puts the scheme's black texts on the system's black ground.
enum class ColourSource { XpScheme, System };

// What the system asks for now: System while SPI_GETHIGHCONTRAST reports high
// contrast on.
ColourSource systemColourSource();

// The source the thread's windows draw with now. The window system sets it
// when it starts and when the system's colours or settings change.
ColourSource colourSource();
void useColourSource(ColourSource source);

// The colours of the current source, by what they are for.
COLORREF windowColour();    // windows, labels, the ground around controls
HBRUSH windowBrush();       // the same as a brush, owned here
COLORREF textColour();      // texts on that ground without a colour of their own
COLORREF grayTextColour();  // texts of disabled controls
COLORREF fieldColour();     // edit boxes and the browser's panel
HBRUSH fieldBrush();        // the same as a brush, not to be deleted
COLORREF fieldTextColour();

}  // namespace lz::ui::win32
