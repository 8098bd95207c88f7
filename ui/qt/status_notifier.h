#pragma once

namespace lz::ui::qt {

// Whether a StatusNotifier host is registered on the session bus: then Qt puts
// a tray icon there (its StatusNotifier item) rather than into an XEmbed tray,
// and the panel, not the program, shows the icon's menu, which the item then
// has to publish (its Menu property, a com.canonical.dbusmenu object; Qt does
// that for the icon's context menu). Asked with a short timeout, as Qt asks.
bool statusNotifierHostRegistered();

}  // namespace lz::ui::qt
