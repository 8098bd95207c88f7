// The boxes the program rewrites every second: drawn from glyph cells, they
// look as a line edit with the same text looks, repaint only what changed,
// keep the line edit's editing, and are read by screen readers when asked,
// not told of every write.

#include <gtest/gtest.h>

#include <vector>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

#include "qt_program.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/ticking_box.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

const std::vector<QString> kRemainingTexts = {
    u"剩余时间:0小时59分59秒"_qs,
    u"剩余时间:12小时0分1秒"_qs,
    u"定时器已停止"_qs,
    QString(),
};
const std::vector<QString> kClockTexts = {
    u"2026年3月14日9时5分7秒"_qs,
    u"2026年12月31日23时59分59秒"_qs,
    QString(),
};

struct Look {
    const std::vector<QString>* texts;  // what the box shows in the program
    const char* what;
    int pixelSize;
    bool bold;
    bool frame;
    QColor text;
    QSize size;
};

// The two boxes as the window builds them at 96, 144 and 192 dpi.
// clang-format off
const Look kLooks[] = {
    {&kRemainingTexts, "remaining time, 96 dpi",  14, true,  false, Qt::black,         {224, 30}},
    {&kRemainingTexts, "remaining time, 144 dpi", 21, true,  false, Qt::black,         {336, 45}},
    {&kRemainingTexts, "remaining time, 192 dpi", 28, true,  false, Qt::black,         {448, 60}},
    {&kClockTexts,     "clock, 96 dpi",           12, false, true,  QColor(255, 0, 0), {194, 20}},
    {&kClockTexts,     "clock, 144 dpi",          18, false, true,  QColor(255, 0, 0), {291, 30}},
    {&kClockTexts,     "clock, 192 dpi",          24, false, true,  QColor(255, 0, 0), {388, 40}},
};
// clang-format on

// The pixels where two pictures differ, for a readable failure.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            count += x.pixel(column, row) != y.pixel(column, row);
    return count;
}

template <class Box>
void dress(Box& box, const Look& look) {
    QFont font = box.font();
    font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    box.setFont(font);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, look.text);
    box.setPalette(palette);
    box.setFrame(look.frame);
    box.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    box.resize(look.size);
}

TEST(TickingBox, LooksAsALineEditWithTheSameTextAtEveryScale) {
    for (const Look& look : kLooks) {
        for (const QString& text : *look.texts) {
            QLineEdit reference;
            dress(reference, look);
            reference.setText(text);
            TickingBox box(u"定时器已停止"_qs);
            dress(box, look);
            box.showText(text);
            ASSERT_TRUE(box.drawsCells());
            const QImage drawn = box.grab().toImage();
            const QImage expected = reference.grab().toImage();
            EXPECT_EQ(differingPixels(drawn, expected), 0)
                << look.what << ": " << text.toStdString();
        }
    }
}

// Records the regions the box is asked to paint.
class PaintRecorder : public QObject {
public:
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

struct Change {
    QString before;
    QString after;
    int firstChanged;  // the first character that differs; -1: another width
};

TEST(TickingBox, RepaintsOnlyTheCharactersThatChanged) {
    // clang-format off
    const Change changes[] = {
        {u"剩余时间:0小时59分59秒"_qs, u"剩余时间:0小时59分58秒"_qs, 12},
        {u"剩余时间:0小时59分50秒"_qs, u"剩余时间:0小时59分49秒"_qs, 11},
        {u"2026年3月14日9时5分7秒"_qs, u"2026年3月14日9时5分8秒"_qs, 14},
        {u"剩余时间:0小时10分0秒"_qs,  u"剩余时间:0小时9分59秒"_qs,  -1},
    };
    // clang-format on
    for (const Change& c : changes) {
        QWidget window;
        window.resize(300, 80);
        TickingBox box(QString(), &window);
        dress(box, kLooks[0]);
        // The focus is elsewhere, as on the start button while a countdown runs.
        box.setFocusPolicy(Qt::NoFocus);
        box.showText(c.before);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintRecorder recorder;
        box.installEventFilter(&recorder);
        QTest::qWait(0);  // the first paints of the shown window
        QApplication::processEvents();
        recorder.regions.clear();

        box.showText(c.after);
        QApplication::processEvents();
        ASSERT_FALSE(recorder.regions.empty()) << c.after.toStdString();
        if (c.firstChanged < 0) {
            EXPECT_EQ(recorder.regions.front(), QRegion(box.rect())) << c.after.toStdString();
            continue;
        }
        // The cells overlap their neighbours by their margins: the characters
        // before the changed one's neighbour are left alone.
        const QRegion painted = recorder.regions.front();
        for (int i = 0; i + 1 < c.firstChanged; ++i)
            EXPECT_FALSE(painted.intersects(box.characterRect(i))) << c.after.toStdString() << i;
        for (int i = c.firstChanged; i < c.after.size(); ++i) {
            if (c.before[i] == c.after[i]) continue;
            const QRect changed = box.characterRect(i);
            EXPECT_EQ(painted.intersected(changed), QRegion(changed)) << c.after.toStdString() << i;
        }
    }
}

// A line edit tells screen readers of each new text together with its
// textChanged signal, from one place; a box that never emits it for the
// program's writes announces none of them.
TEST(TickingBox, ScreenReadersReadTheCurrentTextWithoutAnAnnouncementPerWrite) {
    TickingBox box{QString()};
    box.setAccessibleName(u"当前时间"_qs);
    QLineEdit plain;
    int plainChanges = 0, boxChanges = 0;
    QObject::connect(&plain, &QLineEdit::textChanged, [&] { ++plainChanges; });
    QObject::connect(&box, &QLineEdit::textChanged, [&] { ++boxChanges; });
    for (const QString& text : kClockTexts) {
        plain.setText(text);
        box.showText(text);
    }
    box.showText(u"2026年3月14日9时5分8秒"_qs);
    EXPECT_GT(plainChanges, 0);
    EXPECT_EQ(boxChanges, 0);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_EQ(reader->text(QAccessible::Name), u"当前时间");
    EXPECT_EQ(reader->text(QAccessible::Value), u"2026年3月14日9时5分8秒");
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 16);
    EXPECT_EQ(text->text(0, text->characterCount()), u"2026年3月14日9时5分8秒");
    EXPECT_EQ(text->cursorPosition(), 16);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_TRUE(reader->state().editable);
}

TEST(TickingBox, TheUserEditsSelectsAndCopiesTheShownText) {
    QWidget window;
    TickingBox box(QString(), &window);
    dress(box, kLooks[3]);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.showText(u"2026年3月14日9时5分7秒"_qs);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(box.drawsCells());
    EXPECT_EQ(box.selectedText(), u"20");
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"20");

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->selectionCount(), 1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);

    QTest::keyClicks(&box, u"99"_qs);
    EXPECT_EQ(box.shownText(), u"9926年3月14日9时5分7秒");
    // The next write replaces what was typed, and leaves nothing selected.
    box.showText(u"2026年3月14日9时5分8秒"_qs);
    EXPECT_TRUE(box.drawsCells());
    EXPECT_EQ(box.shownText(), u"2026年3月14日9时5分8秒");
    EXPECT_EQ(text->selectionCount(), 0);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.shownText(), u"2026年3月14日9时5分8");
}

// The main window hidden in the tray while the clock and the countdown go on:
// its first paint after showing already has the latest texts.
TEST(TickingBox, TheFirstPaintAfterShowingHasTheLatestTexts) {
    QtProgram p;
    p.main().widget().close();
    ASSERT_FALSE(p.main().isVisible());
    p.main().setText("编辑框1",
                     "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:0\xd0\xa1\xca\xb1"
                     "9\xb7\xd6"
                     "5\xc3\xeb");  // 剩余时间:0小时9分5秒
    ASSERT_TRUE(elapseTimer(p.main(), "时钟1"));

    auto* status = p.mainControl<TickingBox>("编辑框1");
    auto* clock = p.mainControl<TickingBox>("编辑框6");
    p.main().setVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.main().widget()));
    for (TickingBox* box : {status, clock}) {
        QLineEdit reference;
        reference.setStyle(box->style());
        reference.setFont(box->font());
        reference.setPalette(box->palette());
        reference.setFrame(box->hasFrame());
        reference.setAlignment(box->alignment());
        reference.resize(box->size());
        reference.setText(box->shownText());
        EXPECT_EQ(box->grab().toImage(), reference.grab().toImage())
            << box->shownText().toStdString();
    }
    EXPECT_EQ(status->shownText(), u"剩余时间:0小时9分5秒");
    EXPECT_EQ(toGbk(clock->shownText()), p.main().text("编辑框6"));
    EXPECT_FALSE(clock->shownText().isEmpty());
}

}  // namespace
}  // namespace lz::ui::qt::test
