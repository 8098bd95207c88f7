/*
 * Checks the About window in two ways: three tests read its template table directly, and four run
 * the whole program through ProgramTest, opening the window with 按钮5 or with the tray entry 关于.
 * The template tests fix the texts, colours, panel nesting and browser address. The program tests
 * follow the modal cycle: opening disables the main window, closing gives back the state that was
 * found, and an opening after a close builds another window.
 */
#include <gtest/gtest.h>

#include <string>

#include "program_session.h"
#include "ui/model/about_window_template.h"

namespace lz::test {
namespace {

using ui::ControlKind;

TEST(AboutWindowTemplate, TextsAndLook) {
    const ui::WindowTemplate& tmpl = ui::aboutWindowTemplate();
    EXPECT_EQ(tmpl.title, gbk("关于本软件和作者"));
    EXPECT_EQ(tmpl.width, 440);
    EXPECT_EQ(tmpl.height, 312);
    EXPECT_FALSE(tmpl.minimiseButton);
    EXPECT_FALSE(tmpl.taskbarButton);
    EXPECT_TRUE(tmpl.closeOnEscape);

    const ui::ControlTemplate* about = tmpl.control("透明标签1");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->kind, ControlKind::TransparentLabel);
    EXPECT_FALSE(about->fillBackground);
    EXPECT_TRUE(about->wrap);
    EXPECT_EQ(about->text,
              gbk("很感谢您使用我们的软件，岚舟是由\"青柠工作室\"开发完成，本程序是为方便广大上网"
                  "朋友定时关机和倒计时关机所设计的！\r\n\r\nv5.0更新信息：\r\n\r\n软件主页去掉广"
                  "告，修改精简了代码！在v4的功能基础上，增加了定时关机功能，使之拥有倒计时和定时"
                  "关机两种功能!对软件功能区进行了重新调整，看起来更美观！"));

    const ui::ControlTemplate* appeal = tmpl.control("标签1");
    ASSERT_NE(appeal, nullptr);
    EXPECT_EQ(appeal->text, gbk("支持我们的发展，请点击下面的广告（绿色文字）\r\n\r\n↓点↓"));
    ASSERT_TRUE(appeal->font.has_value());
    EXPECT_EQ(appeal->font->face, gbk("宋体"));
    EXPECT_EQ(appeal->font->height, 16);
    EXPECT_EQ(appeal->font->weight, 700);
    EXPECT_EQ(appeal->textColour, (ui::Rgb{255, 0, 0}));
    EXPECT_TRUE(appeal->fillBackground);

    // Two lines: the services, then a messenger number and the site.
    const ui::ControlTemplate* contact = tmpl.control("标签2");
    ASSERT_NE(contact, nullptr);
    // Exactly one line break may occur: the second search resumes two bytes after the first break,
    // past its \r and \n, and has to find nothing. The address is searched from the break on, so
    // one in the first line would not count.
    const std::size_t lineBreak = contact->text.find("\r\n");
    ASSERT_NE(lineBreak, std::string::npos);
    EXPECT_EQ(contact->text.find("\r\n", lineBreak + 2), std::string::npos);
    EXPECT_NE(contact->text.find("https://" + std::string(ui::aboutPageHost()) + "/", lineBreak),
              std::string::npos);
}

TEST(AboutWindowTemplate, BrowserOpensTheMakersPageOverHttpsAndAloneTakesFocus) {
    const ui::WindowTemplate& tmpl = ui::aboutWindowTemplate();
    const ui::ControlTemplate* browser = tmpl.control("超文本浏览框1");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->kind, ControlKind::Browser);
    EXPECT_EQ(browser->address, "https://" + std::string(ui::aboutPageHost()) + "/news/101.html");
    EXPECT_FALSE(ui::aboutPageHost().empty());
    // Compares addresses, so the loop has to take the controls by reference: a copy would never
    // equal the pointer into the table. Any focusable control besides the browser fails here by
    // name.
    for (const auto& c : tmpl.controls) EXPECT_EQ(c.focusable, &c == browser) << c.name;
}

TEST(AboutWindowTemplate, PanelsNestAsTheirParentsSay) {
    const ui::WindowTemplate& tmpl = ui::aboutWindowTemplate();
    EXPECT_EQ(tmpl.control("图片框5")->parent, "图片框4");
    EXPECT_EQ(tmpl.control("图片框4")->parent, "图片框3");
    EXPECT_EQ(tmpl.control("图片框2")->parent, "图片框1");
    for (const char* top : {"图片框1", "图片框3", "标签1", "标签2", "超文本浏览框1", "透明标签1"})
        EXPECT_EQ(tmpl.control(top)->parent, "") << top;
}

TEST_F(ProgramTest, AboutDisablesTheMainWindowUntilItCloses) {
    ASSERT_TRUE(main().click("按钮5"));
    ASSERT_NE(program.aboutWindow(), nullptr);
    EXPECT_TRUE(about().isVisible());
    EXPECT_EQ(windows().activeWindow(), &about());
    EXPECT_FALSE(main().windowEnabled());
    // The same click that opened the window is now refused, because the main window is disabled.
    EXPECT_FALSE(main().click("按钮5"));

    EXPECT_TRUE(about().requestClose());
    EXPECT_EQ(program.aboutWindow(), nullptr);
    EXPECT_TRUE(main().windowEnabled());
    EXPECT_TRUE(windows().running());
}

TEST_F(ProgramTest, AboutGivesBackTheEnabledStateItFound) {
    closeToTray();
    // Disabled before 关于 is chosen, so a close that simply enabled the main window would pass the
    // test above and fail here. The tray is the way in because a disabled window refuses the click
    // on 按钮5.
    main().setWindowEnabled(false);
    ASSERT_TRUE(chooseFromTray("关于"));
    ASSERT_TRUE(about().requestClose());
    EXPECT_FALSE(main().windowEnabled());
}

TEST_F(ProgramTest, OpeningAboutAgainRestoresTheOneThatIsOpen) {
    closeToTray();
    ASSERT_TRUE(chooseFromTray("关于"));
    // Kept to tell a restored window from a rebuilt one with the same content.
    ui::MemoryWindow* first = &about();
    first->setMinimised(true);

    ASSERT_TRUE(chooseFromTray("关于"));

    EXPECT_EQ(program.aboutWindow(), first);
    EXPECT_FALSE(first->isMinimised());
    EXPECT_FALSE(main().isVisible());  // the main window stays in the tray
    ASSERT_TRUE(first->requestClose());
    EXPECT_TRUE(main().windowEnabled());  // one modal record, given back once
}

TEST_F(ProgramTest, EveryOpeningBuildsTheAboutWindowAnew) {
    ASSERT_TRUE(main().click("按钮5"));
    ui::MemoryWindow* first = &about();
    ASSERT_TRUE(first->requestClose());
    ASSERT_TRUE(main().click("按钮5"));
    EXPECT_NE(program.aboutWindow(), first);
    // Reads the first window after its close, which relies on the object outliving its
    // destruction. That also gives the address comparison its meaning: memory still in use cannot
    // be handed to the new window.
    EXPECT_TRUE(first->isDestroyed());
}

}  // namespace
}  // namespace lz::test
