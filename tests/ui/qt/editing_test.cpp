// Typing, stepping and program writes in the main window's edit boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "core/conversions.h"
#include "qt_program.h"
#include "ui/qt/ticking_box.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/spinner.h"

namespace lz::ui::qt::test {

using namespace Qt::StringLiterals;
namespace {

QLineEdit* amountBox(QtProgram& p) { return p.mainControl<QLineEdit>("编辑框2"); }

// ASCII as key presses; anything else as an input method commits it.
void type(QLineEdit* box, const QString& typed) {
    for (QChar c : typed) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}

// Selected with the keyboard, as a user does, then typed over.
void replaceTyped(QLineEdit* box, const QString& typed) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    type(box, typed);
}

struct TypingCase {
    QString typed;     // replacing the whole text
    QString expected;  // what the box then holds
};

// Three bytes of GBK at most, a two-byte character counting twice.
TEST(Editing, AmountBoxTakesAtMostThreeTypedBytes) {
    const TypingCase cases[] = {
        {u"123"_s, u"123"_s}, {u"1234"_s, u"123"_s}, {u"12时"_s, u"12"_s},
        {u"1时"_s, u"1时"_s}, {u"9999"_s, u"999"_s},
    };
    for (const TypingCase& c : cases) {
        QtProgram p;
        replaceTyped(amountBox(p), c.typed);
        EXPECT_EQ(amountBox(p)->text(), c.expected) << c.typed.toStdString();
    }
}

struct PasteCase {
    QString standing;  // the box's text before
    int cursor;        // where the paste goes; -1: over the whole text
    QString pasted;
    QString expected;
};

// A paste keeps the first characters that fit in the three bytes, a two-byte
// character whole or not at all; when nothing fits the text stays. (Texts the
// amount rule leaves as they are.)
TEST(Editing, PasteKeepsTheFirstCharactersThatFit) {
    const PasteCase cases[] = {
        {u"1"_s, -1, u"12345"_s, u"123"_s}, {u"1"_s, 1, u"2345"_s, u"123"_s},
        {u"1"_s, 1, u"中文"_s, u"1中"_s},   {u"12"_s, 2, u"中"_s, u"12"_s},
        {u"1"_s, 0, u"234"_s, u"231"_s},    {u"1"_s, -1, u"5时间"_s, u"5时"_s},
    };
    for (const PasteCase& c : cases) {
        QtProgram p;
        QLineEdit* box = amountBox(p);
        box->setText(c.standing);
        box->setFocus();
        if (c.cursor < 0) {
            box->selectAll();
        } else {
            box->setCursorPosition(c.cursor);
        }
        QApplication::clipboard()->setText(c.pasted);
        p.events().reset();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.expected) << c.pasted.toStdString();
        EXPECT_EQ(p.events().count("编辑框2", Event::ContentChanged),
                  c.expected == c.standing ? 0 : 1)
            << c.pasted.toStdString();
    }
}

TEST(Editing, EachTypedCharacterRaisesContentChangedOnce) {
    QtProgram p;
    replaceTyped(amountBox(p), u"23"_s);
    EXPECT_EQ(p.events().count("编辑框2", Event::ContentChanged), 2);
}

// The spinner's program write goes past the typing limit and shows in full;
// the user may then shorten that text but not lengthen it.
TEST(Editing, ProgramWriteAboveTheLimitShowsInFull) {
    QtProgram p;
    replaceTyped(amountBox(p), u"999"_s);
    auto* spinner = qobject_cast<Spinner*>(p.main().controlWidget("调节器1"));
    QTest::mouseClick(spinner->upArrow(), Qt::LeftButton);
    EXPECT_EQ(amountBox(p)->text(), u"1000");

    amountBox(p)->end(false);
    type(amountBox(p), u"5"_s);
    EXPECT_EQ(amountBox(p)->text(), u"1000");
    QTest::keyClick(amountBox(p), Qt::Key_Backspace);
    EXPECT_EQ(amountBox(p)->text(), u"100");
    type(amountBox(p), u"7"_s);
    EXPECT_EQ(amountBox(p)->text(), u"100");
}

TEST(Editing, WritingTheSameTextRaisesContentChangedExactlyOnce) {
    QtProgram p;
    p.main().setText("编辑框3", "1");
    EXPECT_EQ(p.events().count("编辑框3", Event::ContentChanged), 1);
    EXPECT_EQ(p.mainControl<QLineEdit>("编辑框3")->text(), u"1");
}

// The amount rule answers a write of "0" with a write of "1": two events, each
// raised before its write returned.
TEST(Editing, CorrectingWriteRaisesItsOwnEvent) {
    QtProgram p;
    p.main().setText("编辑框2", "0");
    EXPECT_EQ(p.events().count("编辑框2", Event::ContentChanged), 2);
    EXPECT_EQ(amountBox(p)->text(), u"1");
}

TEST(Editing, EverySpinnerPressIsOneStep) {
    QtProgram p;
    auto* spinner = qobject_cast<Spinner*>(p.main().controlWidget("调节器1"));
    for (int i = 0; i < 7; ++i) QTest::mouseClick(spinner->upArrow(), Qt::LeftButton);
    EXPECT_EQ(p.events().count("调节器1", Event::ArrowPressed), 7);
    EXPECT_EQ(amountBox(p)->text(), u"8");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(spinner->downArrow(), Qt::LeftButton);
    EXPECT_EQ(p.events().count("调节器1", Event::ArrowPressed), 10);
    EXPECT_EQ(amountBox(p)->text(), u"5");
}

TEST(Editing, DisabledSpinnerReportsNothing) {
    QtProgram p;
    auto* hours = qobject_cast<Spinner*>(p.main().controlWidget("调节器2"));
    QTest::mouseClick(hours->upArrow(), Qt::LeftButton);
    EXPECT_EQ(p.events().count("调节器2", Event::ArrowPressed), 0);
    EXPECT_EQ(p.mainControl<QLineEdit>("编辑框3")->text(), u"1");
}

TEST(Editing, ClockTextComesWithTheFirstTickAndReplacesTypedText) {
    QtProgram p;
    auto* clock = p.mainControl<TickingBox>("编辑框6");
    EXPECT_EQ(clock->shownText(), u"");
    ASSERT_TRUE(elapseTimer(p.main(), "时钟1"));
    const QString first = fromGbk(formatDateTime(p.clock().currentDateTime()));
    EXPECT_EQ(clock->shownText(), first);
    EXPECT_TRUE(first.startsWith(u"2026年3月14日"));

    replaceTyped(clock, u"abc"_s);
    EXPECT_EQ(clock->shownText(), u"abc");
    p.clock().advance(1000);
    elapseTimer(p.main(), "时钟1");
    EXPECT_EQ(clock->shownText(), fromGbk(formatDateTime(p.clock().currentDateTime())));
    EXPECT_NE(clock->shownText(), first);
}

}  // namespace
}  // namespace lz::ui::qt::test
