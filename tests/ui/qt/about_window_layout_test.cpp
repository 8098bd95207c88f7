// The about window's controls as the Qt realisation builds them, and the
// wrapped labels they rely on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "qt_program.h"
#include "ui/model/about_window_template.h"
#include "ui/qt/window_widget.h"
#include "ui/qt/wrapped_label.h"

namespace lz::ui::qt::test {
namespace {

using namespace Qt::StringLiterals;

// Runs `check` on the open about window, then closes it.
void withAbout(QtProgram& p, const std::function<void(QtWindow&)>& check) {
    // The hook is set first because loadWindow, asked for a modal window, returns only once the
    // window has gone. A failed ASSERT inside check leaves only that lambda, so the window is
    // still closed and the wait ends.
    whenAboutOpens(p, [&](QtWindow& about) {
        check(about);
        about.widget().close();
    });
    p.system().loadWindow(aboutWindowTemplate(), true);
}

struct Placement {
    const char* name;
    const char* parent;
    // Relative to the parent, as QWidget::geometry gives it: 图片框4 at x = 5 in 图片框3, itself at x =
    // -9, starts at -4 in the window.
    QRect geometry;
};

TEST(AboutLayout, ControlsLieWhereTheTemplatePutsThem) {
    QtProgram p;
    withAbout(p, [](QtWindow& about) {
        const Placement table[] = {
            {"图片框5", "图片框4", {0, 8, 80, 24}},
            {"图片框4", "图片框3", {5, 74, 128, 32}},
            {"标签2", "关于窗口", {17, 245, 411, 40}},
            {"标签1", "关于窗口", {16, 121, 422, 47}},
            {"图片框3", "关于窗口", {-9, 150, 24, 128}},
            {"图片框2", "图片框1", {-8, 48, 24, 136}},
            {"图片框1", "关于窗口", {8, 152, 432, 16}},
            {"超文本浏览框1", "关于窗口", {16, 149, 424, 112}},
            {"透明标签1", "关于窗口", {16, 8, 408, 120}},
        };
        for (const Placement& row : table) {
            QWidget* w = about.controlWidget(row.name);
            ASSERT_NE(w, nullptr) << row.name;
            EXPECT_EQ(w->geometry(), row.geometry) << row.name;
            EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(row.parent)) << row.name;
        }
    });
}

TEST(AboutLayout, WindowIsFixedCentredWithCloseButtonOnly) {
    QtProgram p;
    withAbout(p, [](QtWindow& about) {
        const WindowWidget& w = about.widget();
        // The whole screen, not just the part a taskbar leaves free. The frame size counts the
        // title bar and borders, so on an 800 x 600 screen the outer corner lies 180, 144 from the
        // screen's.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(w.frameGeometry().size(), QSize(440, 312));
        EXPECT_EQ(
            w.frameGeometry().topLeft(),
            screen.topLeft() + QPoint((screen.width() - 440) / 2, (screen.height() - 312) / 2));
        EXPECT_EQ(w.windowTitle(), u"关于本软件和作者");
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(w.windowIcon().isNull()) << "the padlock";
    });
}

// Both labels lie over the browser view, which lies over the about text.
TEST(AboutLayout, LabelsLieOverTheBrowserView) {
    QtProgram p;
    withAbout(p, [](QtWindow& about) {
        // Qt paints siblings in the order of their parent's child list, so a higher index lies
        // nearer the top. The comparison holds because the controls compared here share one
        // parent.
        auto index = [&](const char* name) {
            QWidget* w = about.controlWidget(name);
            return w->parentWidget()->children().indexOf(w);
        };
        EXPECT_GT(index("标签1"), index("超文本浏览框1"));
        EXPECT_GT(index("标签2"), index("超文本浏览框1"));
        EXPECT_GT(index("图片框1"), index("超文本浏览框1"));
        EXPECT_GT(index("超文本浏览框1"), index("透明标签1"));
    });
}

TEST(AboutLayout, OnlyTheBrowserViewTakesFocus) {
    QtProgram p;
    withAbout(p, [](QtWindow& about) {
        for (const ControlTemplate& c : about.windowTemplate().controls) {
            // Any policy other than NoFocus counts, whether focus comes by Tab or by click.
            const bool takesFocus = about.controlWidget(c.name)->focusPolicy() != Qt::NoFocus;
            EXPECT_EQ(takesFocus, c.kind == ControlKind::Browser) << c.name;
        }
    });
}

TEST(AboutLayout, AboutTextIsTransparentTheLabelsFillTheirRectangles) {
    QtProgram p;
    withAbout(p, [](QtWindow& about) {
        // The cast gives null for any other widget class, hence the ASSERT before the pointer is
        // used.
        auto* text = qobject_cast<WrappedLabel*>(about.controlWidget("透明标签1"));
        ASSERT_NE(text, nullptr);
        // Without a fill of its own the label lets what lies behind it show between the letters.
        EXPECT_FALSE(text->autoFillBackground());
        EXPECT_TRUE(text->text().contains(u"\n\nv5.0"_s)) << "CR LF pairs break the lines";
        EXPECT_FALSE(text->text().contains(u'\r'));

        auto* appeal = qobject_cast<WrappedLabel*>(about.controlWidget("标签1"));
        ASSERT_NE(appeal, nullptr);
        EXPECT_TRUE(appeal->autoFillBackground());
        EXPECT_EQ(appeal->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(appeal->font().pixelSize(), 16);
        EXPECT_EQ(appeal->font().weight(), QFont::Bold);
        EXPECT_TRUE(about.controlWidget("标签2")->autoFillBackground());
    });
}

TEST(WrappedLabel, LinesFollowAtTheFontsPixelHeight) {
    for (int pixels : {12, 16}) {
        WrappedLabel label(u"甲\n乙"_s);
        QFont font = label.font();
        font.setPixelSize(pixels);
        label.setFont(font);
        // The pitch is the pixel size set on the font, not the font's own line spacing, which may
        // be larger.
        EXPECT_EQ(label.lineHeight(), pixels);
    }
}

struct WrapCase {
    QString text;
    int width;
    int lines;
};

TEST(WrappedLabel, BreaksAtLineBreaksAndWrapsAtTheRightEdge) {
    // At 12 pixels a character two fit into 30 and a third would need 36, so eight characters take
    // four lines. An empty line in the middle counts, and an empty text still has one line.
    const WrapCase cases[] = {
        {u"甲乙"_s, 200, 1},   {u"甲乙\n丙"_s, 200, 2},
        {u"a\n\nb"_s, 200, 3}, {u"甲乙丙丁戊己庚辛"_s, 30, 4},
        {u""_s, 200, 1},
    };
    for (const WrapCase& c : cases) {
        WrappedLabel label(c.text);
        QFont font = label.font();
        font.setPixelSize(12);
        label.setFont(font);
        label.resize(c.width, 100);
        // Wrapping depends on the glyph widths of the font in use, so the narrow case sets only a
        // minimum; the wide ones break at line breaks alone and are exact.
        if (c.width < 100) {
            EXPECT_GE(label.lineCount(), c.lines) << c.text.toStdString();
        } else {
            EXPECT_EQ(label.lineCount(), c.lines) << c.text.toStdString();
        }
    }
}

}  // namespace
}  // namespace lz::ui::qt::test
