/*
 * Describes the about window as plain data: size, flags and a list of controls with their texts,
 * with no behaviour of its own. build() fills the template from the constants above it, and
 * aboutWindowTemplate() keeps the single result for all callers. The host macro must be a string
 * literal, because it is joined to the neighbouring literals at compile time to form the contact
 * text and the page address.
 */
#include "about_window_template.h"

#include "core/control_names.h"

#ifndef LANZHOU_ABOUT_PAGE_HOST
#error "LANZHOU_ABOUT_PAGE_HOST must name the host of the makers' web site"
#endif

namespace lz::ui {
namespace {

// The window as a table: one control a line or two, laid out by hand.
// clang-format off

using K = ControlKind;

// std::string has no implicit conversion from string_view, so the names in the table need this
// explicit one.
std::string id(std::string_view name) { return std::string(name); }

// This colour and the font below serve the appeal label alone; the other labels keep the
// template's defaults.
constexpr Rgb kRed{255, 0, 0};
const Font kSong16Bold{"\xcb\xce\xcc\xe5", 16, 700};  // 宋体

// 很感谢您使用我们的软件，岚舟是由"青柠工作室"开发完成，本程序是为方便广大上网朋友
// 定时关机和倒计时关机所设计的！\r\n\r\nv5.0更新信息：\r\n\r\n软件主页去掉广告，修改精简
// 了代码！在v4的功能基础上，增加了定时关机功能，使之拥有倒计时和定时关机两种功能!对软件
// 功能区进行了重新调整，看起来更美观！
constexpr const char* kAboutText =
    "\xba\xdc\xb8\xd0\xd0\xbb\xc4\xfa\xca\xb9\xd3\xc3\xce\xd2\xc3\xc7\xb5\xc4\xc8\xed\xbc"
    "\xfe\xa3\xac\xe1\xb0\xd6\xdb\xca\xc7\xd3\xc9\"\xc7\xe0\xc4\xfb\xb9\xa4\xd7\xf7\xca"
    "\xd2\"\xbf\xaa\xb7\xa2\xcd\xea\xb3\xc9\xa3\xac\xb1\xbe\xb3\xcc\xd0\xf2\xca\xc7\xce"
    "\xaa\xb7\xbd\xb1\xe3\xb9\xe3\xb4\xf3\xc9\xcf\xcd\xf8\xc5\xf3\xd3\xd1\xb6\xa8\xca\xb1"
    "\xb9\xd8\xbb\xfa\xba\xcd\xb5\xb9\xbc\xc6\xca\xb1\xb9\xd8\xbb\xfa\xcb\xf9\xc9\xe8\xbc"
    "\xc6\xb5\xc4\xa3\xa1\r\n\r\nv5.0\xb8\xfc\xd0\xc2\xd0\xc5\xcf\xa2\xa3\xba\r\n\r\n\xc8"
    "\xed\xbc\xfe\xd6\xf7\xd2\xb3\xc8\xa5\xb5\xf4\xb9\xe3\xb8\xe6\xa3\xac\xd0\xde\xb8\xc4"
    "\xbe\xab\xbc\xf2\xc1\xcb\xb4\xfa\xc2\xeb\xa3\xa1\xd4\xdav4\xb5\xc4\xb9\xa6\xc4\xdc"
    "\xbb\xf9\xb4\xa1\xc9\xcf\xa3\xac\xd4\xf6\xbc\xd3\xc1\xcb\xb6\xa8\xca\xb1\xb9\xd8\xbb"
    "\xfa\xb9\xa6\xc4\xdc\xa3\xac\xca\xb9\xd6\xae\xd3\xb5\xd3\xd0\xb5\xb9\xbc\xc6\xca\xb1"
    "\xba\xcd\xb6\xa8\xca\xb1\xb9\xd8\xbb\xfa\xc1\xbd\xd6\xd6\xb9\xa6\xc4\xdc!\xb6\xd4"
    "\xc8\xed\xbc\xfe\xb9\xa6\xc4\xdc\xc7\xf8\xbd\xf8\xd0\xd0\xc1\xcb\xd6\xd8\xd0\xc2\xb5"
    "\xf7\xd5\xfb\xa3\xac\xbf\xb4\xc6\xf0\xc0\xb4\xb8\xfc\xc3\xc0\xb9\xdb\xa3\xa1";

// 支持我们的发展，请点击下面的广告（绿色文字）\r\n\r\n↓点↓
constexpr const char* kAppealText =
    "\xd6\xa7\xb3\xd6\xce\xd2\xc3\xc7\xb5\xc4\xb7\xa2\xd5\xb9\xa3\xac\xc7\xeb\xb5\xe3\xbb"
    "\xf7\xcf\xc2\xc3\xe6\xb5\xc4\xb9\xe3\xb8\xe6\xa3\xa8\xc2\xcc\xc9\xab\xce\xc4\xd7\xd6"
    "\xa3\xa9\r\n\r\n\xa1\xfd\xb5\xe3\xa1\xfd";

// 定制开发 · 软件汉化 · 网站建设\r\nQQ：20517346  网址：https://<host>/
constexpr const char* kContactText =
    "\xb6\xa8\xd6\xc6\xbf\xaa\xb7\xa2 \xa1\xa4 \xc8\xed\xbc\xfe\xba\xba\xbb\xaf \xa1\xa4 "
    "\xcd\xf8\xd5\xbe\xbd\xa8\xc9\xe8\r\n"
    "QQ\xa3\xba" "20517346  \xcd\xf8\xd6\xb7\xa3\xba"
    "https://" LANZHOU_ABOUT_PAGE_HOST "/";

// The page is fetched over TLS only: a plain-HTTP page inside the program could
// be replaced by anyone on the way.
constexpr const char* kPageAddress = "https://" LANZHOU_ABOUT_PAGE_HOST "/news/101.html";

// A control's x and y count from its parent's corner, so kBandPicture5 lies at x = 0 + 5 - 9 = -4
// and y = 8 + 74 + 150 = 232 in the window. Parents are found by name and may follow their
// children; the order of the list is the stacking order, so moving an entry changes what covers
// what. The browser spans y 149 to 261, but the appeal label above it reaches down to 168 and the
// contact label starts at 245, which leaves the rows between them in view.
WindowTemplate build() {
    WindowTemplate w;
    w.name = std::string(kAboutWindowName);
    // A \x escape swallows every hex digit after it. Where a plain digit or a letter from a to f
    // follows, the literal must be split, as kContactText does before its number.
    w.title = "\xb9\xd8\xd3\xda\xb1\xbe\xc8\xed\xbc\xfe\xba\xcd\xd7\xf7\xd5\xdf";  // 关于本软件和作者
    // The rectangles below are fitted by hand to this size: the browser ends at x = 16 + 424 = 440
    // and the contact label at y = 245 + 40 = 285. A change here does not move them.
    w.width = 440;
    w.height = 312;
    w.minimiseButton = false;
    w.taskbarButton = false;
    // The table has no button and binds no events, so leaving by Esc depends on this flag.
    w.closeOnEscape = true;
    w.icon = "padlock.ico";

    // Stacking order, top first. The picture panels hold nothing and show only
    // the window colour; with the labels they frame a band of the browser view.
    w.controls = {
        {.kind = K::PictureBox, .name = id(kBandPicture5), .parent = id(kBandPicture4), .x = 0, .y = 8,
         .width = 80, .height = 24},
        {.kind = K::PictureBox, .name = id(kBandPicture4), .parent = id(kBandPicture3), .x = 5, .y = 74,
         .width = 128, .height = 32},
        {.kind = K::Label, .name = id(kContactLabel), .x = 17, .y = 245, .width = 411, .height = 40,
         .text = kContactText, .wrap = true},
        {.kind = K::Label, .name = id(kAppealLabel), .x = 16, .y = 121, .width = 422, .height = 47,
         .text = kAppealText, .font = kSong16Bold, .textColour = kRed, .wrap = true},
        {.kind = K::PictureBox, .name = id(kBandPicture3), .x = -9, .y = 150, .width = 24,
         .height = 128},
        {.kind = K::PictureBox, .name = id(kBandPicture2), .parent = id(kBandPicture1), .x = -8, .y = 48,
         .width = 24, .height = 136},
        {.kind = K::PictureBox, .name = id(kBandPicture1), .x = 8, .y = 152, .width = 432,
         .height = 16},
        {.kind = K::Browser, .name = id(kBrowserBand), .x = 16, .y = 149, .width = 424,
         .height = 112, .focusable = true,
         .accessibleName = "\xb9\xe3\xb8\xe6",  // 广告
         .address = kPageAddress},
        {.kind = K::TransparentLabel, .name = id(kAboutTextLabel), .x = 16, .y = 8, .width = 408,
         .height = 120, .text = kAboutText, .wrap = true, .fillBackground = false},
    };
    return w;
}
// clang-format on

}  // namespace

// Built on the first call and kept until the program ends. Every call returns the same object, so
// pointers to its controls, such as those focusOrder() returns, stay valid.
const WindowTemplate& aboutWindowTemplate() {
    static const WindowTemplate tmpl = build();
    return tmpl;
}

// Views a literal with static storage, so the result never expires. It comes from the same macro
// as the page address, so the two cannot differ.
std::string_view aboutPageHost() { return LANZHOU_ABOUT_PAGE_HOST; }

}  // namespace lz::ui
