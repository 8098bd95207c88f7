// The small parts: the GBK boundary, tray click reading, tray menu building and
// placing.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "ui/model/main_window_template.h"
#include "ui/model/menu_entries.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/tray_clicks.h"
#include "ui/qt/tray_menu.h"

namespace lz::ui::qt::test {

using namespace Qt::StringLiterals;
namespace {

// The bytes end at the first zero byte, so a case cannot contain one.
struct GbkCase {
    const char* bytes;
    const char16_t* text;
};

TEST(GbkText, ConvertsBothWays) {
    const GbkCase cases[] = {
        {"\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:", u"剩余时间:"},
        {"\xa3\xb1\xa3\xb2", u"１２"},
        {"", u""},
        {"1000", u"1000"},
        {"\xb9\xd8\xbb\xfa(&X)\r\n", u"关机(&X)\r\n"},
    };
    // Each pair is checked in both directions, so a case belongs here only if its bytes and its
    // text map to each other exactly.
    for (const GbkCase& c : cases) {
        EXPECT_EQ(fromGbk(c.bytes), QString::fromUtf16(c.text));
        EXPECT_EQ(toGbk(QString::fromUtf16(c.text)), Text(c.bytes));
    }
}

// The edges of code page 936: the single bytes 0x7f, 0x80 (the euro sign) and
// 0xff, the first and last pair, and the first and last of each user-defined
// row range, which map to private-use characters.
TEST(GbkText, AgreesWithCodePage936AtItsEdges) {
    // The private-use ranges follow on from one another. Rows 0xaa to 0xaf hold 6 x 94 = 564
    // characters, U+E000 to U+E233; rows 0xf8 to 0xfe hold 7 x 94 = 658, up to U+E4C5; rows 0xa1
    // to 0xa7 with second bytes 0x40 to 0xa0, without 0x7f, hold 7 x 96 = 672, up to U+E765. In
    // the mixed case 0x80 stands alone although the byte after it could be a second byte.
    const GbkCase cases[] = {
        {"\x7f", u"\u007f"},
        {"\x80", u"\u20ac"},
        {"\xff", u"\uf8f5"},
        {"\x81\x40", u"\u4e02"},
        {"\xa1\xa1", u"\u3000"},
        {"\xfe\xfe", u"\ue4c5"},
        {"\xaa\xa1", u"\ue000"},
        {"\xaf\xfe", u"\ue233"},
        {"\xf8\xa1", u"\ue234"},
        {"\xa1\x40", u"\ue4c6"},
        {"\xa7\xa0", u"\ue765"},
        {"a\x80\x62\xff", u"a\u20acb\uf8f5"},
        {"\xb9\xd8\x80\xaa\xa1", u"\u5173\u20ac\ue000"},
    };
    for (const GbkCase& c : cases) {
        // The bytes are shown in hex because most of them are not readable text in a failure
        // message.
        const QByteArray hex = QByteArray(c.bytes).toHex();
        EXPECT_EQ(fromGbk(c.bytes), QString::fromUtf16(c.text)) << hex.constData();
        EXPECT_EQ(toGbk(QString::fromUtf16(c.text)), Text(c.bytes)) << hex.constData();
    }
}

// A character the code page lacks becomes a question mark, as the system's
// own conversion writes it; the rest of the text is kept.
TEST(GbkText, CharacterOutsideTheCodePageBecomesAQuestionMark) {
    // The emoji is two UTF-16 units in the QString, yet it must give one question mark, not two.
    EXPECT_EQ(toGbk(u"a\U0001F600b"_s), Text("a?b"));
}

// A text cut inside a character keeps everything before the cut.
TEST(GbkText, LeftOverLeadByteLosesNothingBeforeIt) {
    // 0xca is a first byte without its second. The test accepts both outcomes for it, dropped or
    // turned into one character, hence a size of 2 or 3.
    const QString text = fromGbk("1\xb9\xd8\xca");
    ASSERT_GE(text.size(), 2);
    EXPECT_EQ(text.left(2), u"1关");
    EXPECT_LE(text.size(), 3);
}

TEST(GbkText, LengthCountsTwoBytesPerChineseCharacter) {
    // One byte for the digit and two for the character make 3, where QString::size() would say 2.
    EXPECT_EQ(gbkLength(u"1时"_s), 3);
    EXPECT_EQ(gbkLength(QString()), 0);
    EXPECT_EQ(gbkLength(u"abc"_s), 3);
}

TEST(GbkText, LineBreaksBecomeQtLineBreaks) {
    // Each CR LF pair becomes one line feed, so the empty line survives, and a lone line feed
    // stays as it is.
    EXPECT_EQ(withQtLineBreaks(u"a\r\n\r\nb\nc"_s), u"a\n\nb\nc");
}

// Activations are pairs of reason and time in milliseconds; types is what all of them yield
// together, in order.
struct ClickCase {
    const char* what;
    std::vector<std::pair<QSystemTrayIcon::ActivationReason, std::int64_t>> activations;
    std::vector<int> types;
};

TEST(TrayClicks, ActivationsBecomeTrayEventTypes) {
    using R = QSystemTrayIcon;
    // A second Trigger within the 400 ms limit yields 2 and then 1, while Qt's own DoubleClick
    // yields just 2. A completed pair is used up: the third of three quick activations yields 1
    // again. A Context in between breaks the pair, so the Trigger after it counts as a first
    // click.
    const ClickCase cases[] = {
        {"one click", {{R::Trigger, 0}}, {1}},
        {"xembed double click", {{R::Trigger, 0}, {R::DoubleClick, 100}}, {1, 2}},
        {"two activations close together", {{R::Trigger, 0}, {R::Trigger, 300}}, {1, 2, 1}},
        {"two activations far apart", {{R::Trigger, 0}, {R::Trigger, 600}}, {1, 1}},
        {"three quick activations",
         {{R::Trigger, 0}, {R::Trigger, 100}, {R::Trigger, 200}},
         {1, 2, 1, 1}},
        {"context", {{R::Context, 0}}, {3}},
        {"middle button", {{R::MiddleClick, 0}}, {}},
        {"context between clicks",
         {{R::Trigger, 0}, {R::Context, 50}, {R::Trigger, 100}},
         {1, 3, 1}},
    };
    for (const ClickCase& c : cases) {
        // A new reader for each case, since it remembers the previous activation. Times are passed
        // in, so nothing waits.
        TrayClicks clicks(400);
        std::vector<int> types;
        for (const auto& [reason, at] : c.activations) {
            for (int t : clicks.typesFor(reason, at)) types.push_back(t);
        }
        EXPECT_EQ(types, c.types) << c.what;
    }
}

TEST(TrayMenu, OpensWithItsTopRightCornerFivePixelsLeftOfAndAboveTheCursor) {
    // x is 600 - 120 - 5 = 475 and y is 500 - 5 = 495; the menu's height plays no part. The second
    // case shows that the result is not kept inside the screen.
    EXPECT_EQ(trayMenuOrigin(QPoint(600, 500), QSize(120, 60)), QPoint(475, 495));
    EXPECT_EQ(trayMenuOrigin(QPoint(0, 0), QSize(10, 10)), QPoint(-15, -5));
}

TEST(TrayMenu, ShowsTheEntriesWithTheirStates) {
    const MenuItemTemplate checkedOne{.name = "甲", .level = 1, .text = "A", .checked = true};
    const MenuItemTemplate greyed{.name = "乙", .level = 1, .text = "&B", .enabled = false};
    const MenuItemTemplate separator{.name = "丙", .level = 1, .text = "-"};
    // Entries appear in the order of this list, and a text of "-" makes a separator.
    const auto menu = makeTrayMenu({&checkedOne, &separator, &greyed});
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_EQ(actions[0]->objectName(), u"甲");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isEnabled());
    // An entry that is not checked is not checkable either, so a check mark belongs to checked
    // entries alone.
    EXPECT_FALSE(actions[2]->isCheckable());
    EXPECT_EQ(actions[2]->text(), u"&B");
}

TEST(TrayMenu, MainWindowMenuHasExitSeparatorAbout) {
    const auto menu = makeTrayMenu(popupEntries(mainWindowTemplate(), kTrayMenu));
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    // The tray bus test clicks the first entry to exit, so it depends on this order.
    EXPECT_EQ(actions[0]->text(), u"退出(&X)");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), u"关于(&A)");
}

}  // namespace
}  // namespace lz::ui::qt::test
