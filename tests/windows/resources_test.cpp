// The program's resources, linked into this test program as into lanzhou.exe:
// the two icons under their names, version information from the project
// version, and the manifest that turns on common controls version 6. The
// program file itself (LANZHOU_PROGRAM_EXE) is checked to carry them too, and
// the installer (LANZHOU_INSTALLER_EXE) the same version.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#pragma pack(push, 2)
struct IconGroupEntry {  // GRPICONDIRENTRY
    BYTE width, height, colourCount, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroup {  // GRPICONDIR
    WORD reserved, type, count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

struct Image {
    int size;
    int bitCount;
    friend bool operator==(const Image&, const Image&) = default;
};

std::vector<Image> imagesOf(HMODULE module, const wchar_t* name) {
    const HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    if (!found) return {};
    const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(module, found)));
    std::vector<Image> images;
    for (int i = 0; i < group->count; ++i) {
        const IconGroupEntry& entry = group->entries[i];
        images.push_back({entry.width == 0 ? 256 : entry.width, entry.bitCount});
    }
    return images;
}

std::string manifestOf(HMODULE module) {
    const HRSRC found =
        FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    if (!found) return {};
    return std::string(static_cast<const char*>(LockResource(LoadResource(module, found))),
                       SizeofResource(module, found));
}

void expectTheIcons(HMODULE module) {
    EXPECT_EQ(imagesOf(module, L"DEFAULT_ICON"), (std::vector<Image>{{32, 8}}));
    EXPECT_EQ(imagesOf(module, L"GLOBE_ICON"),
              (std::vector<Image>{{48, 32}, {32, 32}, {24, 32}, {16, 32}}));
}

TEST(ProgramResources, AreAllInTheProgramFile) {
    wchar_t program[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LANZHOU_PROGRAM_EXE", program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) GTEST_SKIP() << "LANZHOU_PROGRAM_EXE names no program";
    const HMODULE module =
        LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    expectTheIcons(module);
    EXPECT_NE(manifestOf(module).find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /* RT_VERSION */),
              nullptr);
    FreeLibrary(module);
}

TEST(ProgramResources, HoldTheTwoIconsUnderTheirNames) {
    expectTheIcons(nullptr);
    for (const wchar_t* name : {L"DEFAULT_ICON", L"GLOBE_ICON"}) {
        const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, 16, 16, 0);
        EXPECT_NE(icon, nullptr);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

// The version information of a program file: the project version in the
// fixed part, and the product's name and version among the Simplified Chinese
// strings.
void expectTheProjectVersion(const wchar_t* file) {
    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeW(file, &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(file, 0, static_cast<DWORD>(info.size()), info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), LANZHOU_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), LANZHOU_VERSION_MINOR);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), LANZHOU_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), LANZHOU_VERSION_MINOR);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    const auto text = [&](const wchar_t* key) {
        wchar_t* value = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + key;
        return VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value),
                              &length) &&
                       value
                   ? std::wstring(value)
                   : std::wstring(L"(none)");
    };
    EXPECT_EQ(text(L"ProductName"), L"岚舟 LanZhou");
    EXPECT_EQ(text(L"ProductVersion"), L"" LANZHOU_VERSION);
}

TEST(ProgramResources, CarryTheProjectVersion) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    expectTheProjectVersion(self);
}

// The installer (LANZHOU_INSTALLER_EXE) says the same version as the program.
TEST(ProgramResources, TheInstallerCarriesTheProjectVersion) {
    wchar_t installer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LANZHOU_INSTALLER_EXE", installer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        GTEST_SKIP() << "LANZHOU_INSTALLER_EXE names no installer";
    expectTheProjectVersion(installer);
}

TEST(ProgramResources, TurnOnCommonControlsVersion6) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&controls));
    const HWND button = CreateWindowExW(0, L"BUTTON", L"确定", WS_POPUP | BS_PUSHBUTTON, 0, 0, 75,
                                        23, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(button, nullptr);
    // Only the version 6 button answers this message; older ones leave it to
    // DefWindowProc, which returns 0.
    SIZE ideal{};
    EXPECT_TRUE(SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    DestroyWindow(button);
}

}  // namespace
