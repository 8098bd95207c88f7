#pragma once

#include <string_view>

namespace lz::ui::win32 {

// Names of the icon resources in the program file, by the icon file each holds.
// The padlock is the program file's default icon.
inline constexpr const wchar_t* kGlobeIconResource = L"GLOBE_ICON";
inline constexpr const wchar_t* kPadlockIconResource = L"DEFAULT_ICON";

inline const wchar_t* iconResourceName(std::string_view iconFile) {
    if (iconFile == "globe.ico") return kGlobeIconResource;
    if (iconFile == "padlock.ico") return kPadlockIconResource;
    return nullptr;
}

}  // namespace lz::ui::win32
