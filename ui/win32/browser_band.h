#pragma once

#include <windows.h>

#include <ole2.h>

#include <functional>
#include <string_view>

namespace lz::ui::win32 {

// Makes the browser control object; S_OK with one reference in *made.
using BrowserMaker = std::function<HRESULT(IOleObject** made)>;

// The system's WebBrowser control, made in this process on first use: nothing
// of the browser is loaded before the first about window.
HRESULT makeSystemBrowser(IOleObject** made);

// Hosts a browser control in `place`, the band's white panel showing the
// address as a link, and opens `address` in it: the control in place over the
// whole panel, offline and silent off, text size 2 (as far as the control
// takes it), then the navigation. True when the browser is there; its panel
// then shows no link. When the control cannot be made, activated or sent to the
// address, everything of it is released and the panel stays as it was.
// The browser goes with the place window; focus given to the place goes on to
// the browser.
bool hostBrowser(HWND place, std::wstring_view address,
                 const BrowserMaker& make = makeSystemBrowser);

// For the message loop, before its dialog keys: a key message for a window of a
// hosted browser goes to the browser's active object first. True when that
// took it.
bool translateBrowserKey(MSG& message);

}  // namespace lz::ui::win32
