// Drives a running 岚舟 from another process, as a user's actions arrive at its
// windows: finds the program's windows by title, picks list entries, types,
// clicks, closes, sends tray callbacks, answers message boxes and popup menus,
// and reads texts back (WM_GETTEXT, which works across processes).
//
//   drive wait TITLE [SECONDS]          a visible program window with that title
//   drive gone TITLE [SECONDS]          no visible program window with that title
//   drive select CONTROL INDEX          main window list entry
//   drive type CONTROL TEXT             main window edit box, as typed
//   drive click CONTROL                 main window button; prints when the
//                                       click was posted (ms since 1970, UTC)
//   drive text CONTROL                  prints a main window control's text
//   drive name CONTROL                  prints the name a screen reader reads
//                                       for a main window control (MSAA,
//                                       AccessibleObjectFromWindow)
//   drive press TITLE CONTROL           a button of the warning window with
//                                       that title
//   drive read TITLE CONTROL            prints a warning window control's text
//   drive close TITLE                   a close request to that window
//   drive tray TYPE                     the shell's callback: 1 left up,
//                                       2 double click, 3 right up
//   drive box [SECONDS]                 waits for a message box of the program,
//                                       prints its title and text, presses OK
//   drive menu KEY [SECONDS]            waits for the popup menu, presses the
//                                       access key
//   drive tray-icons                    prints how many icons the shell shows
//   drive tray-restart                  as when Explorer starts again: the shell
//                                       forgets the main window's icon, then
//                                       the program hears TaskbarCreated
//   drive children TITLE                prints each visible control of that
//                                       window, top first: class TAB text
//   drive client TITLE                  prints the screen rectangle of that
//                                       window's client area: X Y WIDTH HEIGHT
//   drive windows                       prints how many visible top-level
//                                       windows the program has
//   drive copies                        prints how many processes have a main
//                                       window of the program, shown or not
//   drive foreground                    prints the title of the window in the
//                                       foreground
//   drive pipe-send KIND                connects to this user's command pipe
//                                       and sends a broken message: oversized,
//                                       bad-tag, too-many, truncated (a part,
//                                       then the pipe closed), well-formed
//                                       NAME...; prints the answer's exit code
//                                       and error text, or "closed"
//   drive pipe-time N ARGUMENT...       N round trips of that command line
//                                       through the pipe, in this process:
//                                       prints the median and the slowest in
//                                       microseconds
//   drive shortcut NAME                 the shortcut NAME.lnk in the user's
//                                       Start-menu Programs folder: prints
//                                       path, target and icon (FILE,INDEX),
//                                       each as KEY TAB VALUE
//   drive icon FILE INDEX               prints the name of the icon the shell
//                                       shows for FILE,INDEX (the INDEX-th
//                                       icon group in FILE's resources)
//   drive dialog TITLE [SECONDS]        waits for a visible top-level window
//                                       of any program (an installer's page,
//                                       a message box) whose title starts
//                                       with TITLE; prints its title (title
//                                       TAB text), then each visible control
//                                       in it, nested ones too: class TAB text
//   drive focus                         prints the name of the main window's
//                                       control that has the keyboard focus,
//                                       or nothing
//   drive menus                         prints how many popup menus of the
//                                       program are shown
//   drive push TITLE TEXT               the visible, enabled button with that
//                                       text in that window, as a click: a
//                                       check box changes its mark
//
// Names and texts are UTF-8 on the command line. Exit code 0 on success, 1 when
// what was asked for did not happen in time, 2 for a bad command line.

#include <windows.h>

#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <cwctype>

#include "ui/model/main_window_template.h"
#include "ui/model/warning_window_template.h"
#include "ui/model/command_frame.h"
#include "ui/win32/command_pipe_client.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/pipe_io.h"
#include "ui/win32/session_identity.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/win32_window.h"
#include "ui/win32/window_class.h"

namespace {

using lz::ui::win32::kTrayCallback;
using lz::ui::win32::kTrayIconId;

constexpr const wchar_t* kProgramClass = lz::ui::win32::kWindowClass;

std::wstring wide(std::string_view utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string utf8(std::wstring_view text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Polls every 50 ms for at most `seconds`.
template <class Check>
bool within(double seconds, Check check) {
    const ULONGLONG end = GetTickCount64() + ULONGLONG(seconds * 1000);
    do {
        if (check()) return true;
        Sleep(50);
    } while (GetTickCount64() < end);
    return check();
}

std::wstring textOf(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(std::size_t(copied));
    return text;
}

HWND programWindow(const std::wstring& title) {
    HWND hwnd = FindWindowW(kProgramClass, title.c_str());
    return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

HWND mainWindow() {
    // Hidden or not: the tray commands reach it in the tray too.
    return FindWindowW(kProgramClass,
                       lz::ui::win32::toWide(lz::ui::mainWindowTemplate().title).c_str());
}

// The control `name` of `tmpl` in the window `window` made from it.
HWND controlIn(HWND window, const lz::ui::WindowTemplate& tmpl, std::string_view name) {
    const int id = lz::ui::win32::controlId(tmpl, name);
    if (id < 0 || !window) return nullptr;
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (GetDlgCtrlID(child) != s->id) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND mainControl(std::string_view name) {
    return controlIn(mainWindow(), lz::ui::mainWindowTemplate(), name);
}

HWND warningControl(std::string_view title, std::string_view name) {
    return controlIn(programWindow(wide(title)), lz::ui::warningWindowTemplate(), name);
}

// A top-level window of the class in the program's process.
HWND visibleOfClass(const wchar_t* className) {
    DWORD process = 0;
    HWND main = mainWindow();
    if (main) GetWindowThreadProcessId(main, &process);
    for (HWND w = FindWindowExW(nullptr, nullptr, className, nullptr); w;
         w = FindWindowExW(nullptr, w, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (IsWindowVisible(w) && (!process || owner == process)) return w;
    }
    return nullptr;
}

// A visible top-level window of any class and process whose title starts with
// `title` (an installer adds the page's name to its own).
HWND titledWindow(const std::wstring& title) {
    struct Search {
        const std::wstring& title;
        HWND found;
    } search{title, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (!IsWindowVisible(w) || !textOf(w).starts_with(s->title)) return TRUE;
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every visible control of `window`, nested ones too, in the system's order.
std::vector<HWND> visibleControls(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM p) -> BOOL {
            if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring classOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// Wine shows each icon as a window of its own: docked into the X notification
// area, or in its own tray window when there is none.
int trayIcons() {
    int icons = 0;
    EnumChildWindows(
        GetDesktopWindow(),
        [](HWND w, LPARAM count) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(w, name, 32);
            const std::wstring_view cls = name;
            if (IsWindowVisible(w) && (cls == L"__winex11_tray_icon" || cls == L"__wine_tray_icon"))
                ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&icons));
    return icons;
}

// The shortcut's path, target and icon as the shell reads them, or an empty
// path when there is no such shortcut.
struct Shortcut {
    std::wstring path, target, iconFile;
    int iconIndex = 0;
};

Shortcut startMenuShortcut(const std::wstring& name) {
    Shortcut found;
    PWSTR folder = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &folder))) return found;
    const std::wstring path = std::wstring(folder) + L"\\" + name + L".lnk";
    CoTaskMemFree(folder);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return found;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
                wchar_t text[MAX_PATH] = {};
                found.path = path;
                if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
                    found.target = text;
                text[0] = L'\0';
                if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &found.iconIndex)))
                    found.iconFile = text;
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return found;
}

// The name of the index-th icon group of a program file, in the order the
// shell counts them (ExtractIcon's order: the resource directory's).
std::wstring iconGroupName(const std::wstring& file, int index) {
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return {};
    struct Walk {
        int left;
        std::wstring name;
    } walk{index, {}};
    EnumResourceNamesW(
        module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR p) -> BOOL {
            auto* w = reinterpret_cast<Walk*>(p);
            if (w->left-- > 0) return TRUE;
            w->name =
                IS_INTRESOURCE(name) ? L"#" + std::to_wstring(ULONG_PTR(name)) : std::wstring(name);
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&walk));
    FreeLibrary(module);
    return walk.name;
}

int usage() {
    std::fputs(
        "usage: drive wait|gone|select|type|click|press|read|text|name|close|tray|box|menu|tray-icons|tray-restart|children|"
        "client|windows|copies|foreground|pipe-send|shortcut|icon ...\n",
        stderr);
    return 2;
}

int failWith(const char* what) {
    std::fprintf(stderr, "drive: %s\n", what);
    return 1;
}

std::string u32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xff));
    return out;
}

// Sends `bytes` to the command pipe as a client that then closes its end
// (`closeAfter`) or waits for the answer.
int sendToPipe(const std::string& bytes, bool closeAfter) {
    using namespace lz::ui;
    using namespace lz::ui::win32;
    const auto identity = currentSessionIdentity();
    if (!identity) return failWith("no identity");
    const std::wstring name = commandPipeName(*identity);
    WaitNamedPipeW(name.c_str(), 5000);
    HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return failWith("no pipe");
    PipeIo io(pipe, nullptr);
    std::string header;
    std::string body;
    const bool answered = io.write(bytes, 5000) && !closeAfter &&
                          io.read(kFrameHeaderBytes, header, 20000) &&
                          readFrameLength(header).error == FrameError::None &&
                          io.read(readFrameLength(header).bodyBytes, body, 20000);
    CloseHandle(pipe);
    if (!answered) {
        std::printf("closed\n");
        return 0;
    }
    const DecodedReply reply = decodeReply(body);
    if (reply.error != FrameError::None) return failWith("not a reply");
    std::printf("%d %s\n", reply.reply.exitCode, utf8(toWide(reply.reply.err)).c_str());
    return 0;
}

double secondsArg(int argc, char** argv, int at, double fallback) {
    return argc > at ? std::atof(argv[at]) : fallback;
}

}  // namespace

int wmain(int argc, wchar_t** wargv) {
    // Plain LF line ends for the shell that reads the answers.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> args;
    std::vector<char*> argv;
    for (int i = 0; i < argc; ++i) args.push_back(utf8(wargv[i]));
    for (auto& a : args) argv.push_back(a.data());
    if (argc < 2) return usage();
    const std::string_view command = argv[1];

    if ((command == "wait" || command == "gone") && argc >= 3) {
        const std::wstring title = wide(argv[2]);
        const bool wanted = command == "wait";
        if (!within(secondsArg(argc, argv.data(), 3, 20),
                    [&] { return (programWindow(title) != nullptr) == wanted; }))
            return failWith("the window did not come or go in time");
        // Acting before the program waits for input can lose the action.
        DWORD process = 0;
        if (HWND shown = programWindow(title)) GetWindowThreadProcessId(shown, &process);
        if (HANDLE h = process
                           ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process)
                           : nullptr) {
            WaitForInputIdle(h, 5000);
            CloseHandle(h);
        }
        return 0;
    }
    if (command == "select" && argc == 4) {
        HWND list = mainControl(argv[2]);
        if (!list) return failWith("no such list");
        SendMessageW(list, CB_SETCURSEL, WPARAM(std::atoi(argv[3])), 0);
        SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        return 0;
    }
    if (command == "type" && argc == 4) {
        HWND edit = mainControl(argv[2]);
        if (!edit) return failWith("no such edit box");
        const std::wstring text = wide(argv[3]);
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    if (command == "click" && argc == 3) {
        HWND button = mainControl(argv[2]);
        if (!button) return failWith("no such button");
        // Posted: a handler that opens a message box must not hold this process.
        PostMessageW(button, BM_CLICK, 0, 0);
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        const ULONGLONG ticks = (ULONGLONG(now.dwHighDateTime) << 32) | now.dwLowDateTime;
        std::printf("%llu\n", (ticks - 116444736000000000ULL) / 10000);  // from 1601 in 100 ns
        return 0;
    }
    if (command == "press" && argc == 4) {
        HWND button = warningControl(argv[2], argv[3]);
        if (!button) return failWith("no such window or button");
        PostMessageW(button, BM_CLICK, 0, 0);
        return 0;
    }
    if (command == "read" && argc == 4) {
        HWND control = warningControl(argv[2], argv[3]);
        if (!control) return failWith("no such window or control");
        std::printf("%s\n", utf8(textOf(control)).c_str());
        return 0;
    }
    if (command == "text" && argc == 3) {
        HWND control = mainControl(argv[2]);
        if (!control) return failWith("no such control");
        std::printf("%s\n", utf8(textOf(control)).c_str());
        return 0;
    }
    if (command == "name" && argc == 3) {
        HWND control = mainControl(argv[2]);
        if (!control) return failWith("no such control");
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccessible* object = nullptr;
        // From the declaration: oleacc's import library has an IID_IAccessible
        // symbol of its own, the import stub.
        if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                              __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&object))) ||
            !object)
            return failWith("no accessible object");
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        const HRESULT got = object->get_accName(self, &name);
        if (SUCCEEDED(got) && name)
            std::printf("%s\n", utf8(std::wstring_view(name, SysStringLen(name))).c_str());
        SysFreeString(name);
        object->Release();
        return SUCCEEDED(got) ? 0 : failWith("no name");
    }
    if (command == "close" && argc == 3) {
        HWND window = FindWindowW(kProgramClass, wide(argv[2]).c_str());
        if (!window) return failWith("no such window");
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "tray" && argc == 3) {
        HWND main = mainWindow();
        if (!main) return failWith("no main window");
        static constexpr UINT kMouse[] = {0, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP};
        const int type = std::atoi(argv[2]);
        if (type < 1 || type > 3) return usage();
        PostMessageW(main, kTrayCallback, kTrayIconId, kMouse[type]);
        return 0;
    }
    if (command == "box") {
        HWND box = nullptr;
        if (!within(secondsArg(argc, argv.data(), 2, 20),
                    [&] { return (box = visibleOfClass(L"#32770")) != nullptr; }))
            return failWith("no message box came");
        std::wstring text;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(child) == 0xFFFF) text = textOf(child);
        }
        std::printf("%s\n%s\n", utf8(textOf(box)).c_str(), utf8(text).c_str());
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return within(10, [&] { return !IsWindow(box); }) ? 0 : failWith("the message box stayed");
    }
    if (command == "menu" && argc >= 3) {
        HWND menu = nullptr;
        if (!within(secondsArg(argc, argv.data(), 3, 20),
                    [&] { return (menu = visibleOfClass(L"#32768")) != nullptr; }))
            return failWith("no popup menu came");
        const wchar_t key = wide(argv[2]).front();
        PostMessageW(menu, WM_KEYDOWN, WPARAM(towupper(key)), 0);
        PostMessageW(menu, WM_CHAR, WPARAM(key), 0);
        return within(10, [&] { return !IsWindowVisible(menu); }) ? 0 : failWith("the menu stayed");
    }
    if (command == "tray-restart") {
        HWND main = mainWindow();
        if (!main) return failWith("no main window");
        NOTIFYICONDATAW data{};
        data.cbSize = NOTIFYICONDATAW_V1_SIZE;
        data.hWnd = main;
        data.uID = kTrayIconId;
        Shell_NotifyIconW(NIM_DELETE, &data);
        if (!within(10, [] { return trayIcons() == 0; }))
            return failWith("the shell kept the icon");
        SendMessageW(main, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        return within(10, [] { return trayIcons() == 1; }) ? 0
                                                           : failWith("the icon did not come back");
    }
    if (command == "tray-icons") {
        std::printf("%d\n", trayIcons());
        return 0;
    }
    if (command == "children" && argc == 3) {
        HWND window = programWindow(wide(argv[2]));
        if (!window) return failWith("no such window");
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            std::printf("%s\t%s\n", utf8(name).c_str(), utf8(textOf(child)).c_str());
        }
        return 0;
    }
    if (command == "client" && argc == 3) {
        HWND window = programWindow(wide(argv[2]));
        if (!window) return failWith("no such window");
        RECT client;
        GetClientRect(window, &client);
        MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        std::printf("%ld %ld %ld %ld\n", client.left, client.top, client.right - client.left,
                    client.bottom - client.top);
        return 0;
    }
    if (command == "windows") {
        HWND main = mainWindow();
        if (!main) return failWith("no main window");
        struct Count {
            DWORD process;
            int windows;
        } count{0, 0};
        GetWindowThreadProcessId(main, &count.process);
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* c = reinterpret_cast<Count*>(p);
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner == c->process && IsWindowVisible(w)) ++c->windows;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        std::printf("%d\n", count.windows);
        return 0;
    }
    if (command == "copies") {
        struct Count {
            std::wstring title;
            std::vector<DWORD> processes;
        } count{lz::ui::win32::toWide(lz::ui::mainWindowTemplate().title), {}};
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* c = reinterpret_cast<Count*>(p);
                wchar_t cls[64] = {};
                GetClassNameW(w, cls, 64);
                if (std::wstring(cls) != kProgramClass) return TRUE;
                if (lz::ui::win32::wideWindowText(w) != c->title) return TRUE;
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                for (DWORD known : c->processes)
                    if (known == owner) return TRUE;
                c->processes.push_back(owner);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        std::printf("%d\n", int(count.processes.size()));
        return 0;
    }
    if (command == "foreground") {
        HWND front = GetForegroundWindow();
        std::printf("%s\n", front ? utf8(lz::ui::win32::wideWindowText(front)).c_str() : "");
        return 0;
    }
    if (command == "pipe-time" && argc >= 3) {
        const auto identity = lz::ui::win32::currentSessionIdentity();
        if (!identity) return failWith("no identity");
        std::vector<lz::Text> arguments;
        for (int i = 3; i < argc; ++i) arguments.push_back(lz::ui::win32::toGbk(wide(argv[i])));
        std::vector<double> times;
        LARGE_INTEGER frequency, before, after;
        QueryPerformanceFrequency(&frequency);
        for (int i = std::atoi(argv[2]); i > 0; --i) {
            QueryPerformanceCounter(&before);
            const auto forwarded = lz::ui::win32::forwardCommand(*identity, arguments, 5000);
            QueryPerformanceCounter(&after);
            if (forwarded.status != lz::ui::win32::ForwardStatus::Answered)
                return failWith("no answer");
            times.push_back(double(after.QuadPart - before.QuadPart) * 1e6 /
                            double(frequency.QuadPart));
        }
        if (times.empty()) return usage();
        std::sort(times.begin(), times.end());
        std::printf("%.0f %.0f\n", times[times.size() / 2], times.back());
        return 0;
    }
    if (command == "pipe-send" && argc >= 3) {
        using lz::ui::kMaxArguments;
        using lz::ui::kMaxFrameBody;
        const std::string_view kind = argv[2];
        if (kind == "oversized") return sendToPipe(u32(kMaxFrameBody + 1) + "LZQ1", false);
        if (kind == "bad-tag") return sendToPipe(u32(8) + "LZX1" + u32(0), false);
        if (kind == "too-many") return sendToPipe(u32(8) + "LZQ1" + u32(kMaxArguments + 1), false);
        if (kind == "truncated") return sendToPipe(u32(40) + "LZQ1" + u32(3), true);
        if (kind == "well-formed") {
            std::vector<lz::Text> arguments;
            for (int i = 3; i < argc; ++i) arguments.push_back(lz::ui::win32::toGbk(wide(argv[i])));
            return sendToPipe(*lz::ui::encodeRequest(arguments), false);
        }
        return usage();
    }
    if (command == "shortcut" && argc == 3) {
        const Shortcut shortcut = startMenuShortcut(wide(argv[2]));
        if (shortcut.path.empty()) return failWith("no such shortcut");
        std::printf("path\t%s\ntarget\t%s\nicon\t%s,%d\n", utf8(shortcut.path).c_str(),
                    utf8(shortcut.target).c_str(), utf8(shortcut.iconFile).c_str(),
                    shortcut.iconIndex);
        return 0;
    }
    if (command == "focus" && argc == 2) {
        HWND main = mainWindow();
        if (!main) return failWith("no main window");
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info))
            return failWith("no thread information");
        for (const lz::ui::ControlTemplate& c : lz::ui::mainWindowTemplate().controls) {
            if (info.hwndFocus && mainControl(c.name) == info.hwndFocus)
                std::printf("%s\n", c.name.c_str());
        }
        return 0;
    }
    if (command == "menus" && argc == 2) {
        HWND main = mainWindow();
        if (!main) return failWith("no main window");
        const DWORD process = [&] {
            DWORD id = 0;
            GetWindowThreadProcessId(main, &id);
            return id;
        }();
        int shown = 0;
        for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
             w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (IsWindowVisible(w) && owner == process) ++shown;
        }
        std::printf("%d\n", shown);
        return 0;
    }
    if (command == "dialog" && argc >= 3) {
        const std::wstring title = wide(argv[2]);
        if (!within(secondsArg(argc, argv.data(), 3, 20), [&] { return titledWindow(title); }))
            return failWith("no such window in time");
        const HWND window = titledWindow(title);
        std::printf("title\t%s\n", utf8(textOf(window)).c_str());
        for (HWND control : visibleControls(window)) {
            std::printf("%s\t%s\n", utf8(classOf(control)).c_str(), utf8(textOf(control)).c_str());
        }
        return 0;
    }
    // Posted, as a click is: the window may open a message box or run a long
    // step in answer, and the driver does not wait for it.
    if (command == "push" && argc == 4) {
        const std::wstring text = wide(argv[3]);
        HWND button = nullptr;
        for (HWND control : visibleControls(titledWindow(wide(argv[2])))) {
            if (classOf(control) == L"Button" && textOf(control) == text &&
                IsWindowEnabled(control))
                button = control;
        }
        if (!button) return failWith("no such button");
        const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK;
        if (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) {
            const LRESULT checked = SendMessageW(button, BM_GETCHECK, 0, 0);
            SendMessageW(button, BM_SETCHECK, checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED,
                         0);
        }
        PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        return 0;
    }
    if (command == "icon" && argc == 4) {
        const std::wstring name = iconGroupName(wide(argv[2]), std::atoi(argv[3]));
        if (name.empty()) return failWith("no icon there");
        std::printf("%s\n", utf8(name).c_str());
        return 0;
    }
    return usage();
}
