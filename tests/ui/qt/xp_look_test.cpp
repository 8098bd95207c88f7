// The XP-like look: switched on by the main window's created event, for every
// window and message box after it, with frames in RGB(123, 158, 189).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>

#include "qt_program.h"
#include "spinner_arrows.h"
#include "ui/qt/spinner.h"
#include "ui/qt/xp_style.h"

namespace lz::ui::qt::test {
namespace {

// Tells whether the XP look drew a control by grabbing the widget into an image and comparing
// single pixels with one exact colour. The probe functions choose a point on a control's frame,
// picture renders the widget and isFrame compares. Each test starts from a fresh QtProgram, whose
// start already leaves the style installed. The style belongs to the whole QApplication, so a
// switch made through the window system also reaches controls that exist already.
const QColor kFrame(123, 158, 189);

QImage picture(QWidget* w) { return w->grab().toImage(); }

bool isFrame(const QImage& image, QPoint at) { return image.pixelColor(at) == kFrame; }

struct FrameProbe {
    const char* control;
    QPoint (*at)(QWidget*);  // a pixel that lies on the control's frame
};

// Halfway down the first column keeps clear of the corners and, on a group box, of the caption at
// the top.
QPoint leftEdgeMiddle(QWidget* w) { return {0, w->height() / 2}; }
QPoint topEdgeMiddle(QWidget* w) { return {w->width() / 2, 0}; }
// The arrows have a fixed row, the fifth from the top, and the down arrow is probed with this
// function too.
QPoint upArrowLeftEdge(QWidget*) { return {0, 4}; }

// The style itself is asked where the indicator lies, so the probe follows its metrics. Radio
// buttons and check boxes have separate sub-elements, hence the cast.
QPoint indicatorLeftEdge(QWidget* w) {
    QStyleOptionButton option;
    option.initFrom(w);
    const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
    const QRect box = w->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, w);
    return {box.left(), box.center().y()};
}

// Every list shows its longest item and its arrow whole, 组合框3 within its
// 50 pixels too: the text's room and the arrow lie inside the frame, apart.
TEST(XpLook, ListTextAndArrowBothShowWhole) {
    QtProgram p;
    for (const char* name : {"组合框1", "组合框2", "组合框3"}) {
        auto* list = p.mainControl<QComboBox>(name);
        ASSERT_NE(list, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        // One pixel off each side for the frame: a list 50 pixels wide keeps 48 inside.
        const QRect inside = list->rect().adjusted(1, 1, -1, -1);
        const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, list);
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, list);
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        EXPECT_TRUE(inside.contains(arrow)) << name;
        EXPECT_TRUE(inside.contains(text)) << name;
        EXPECT_FALSE(text.intersects(arrow)) << name;
        // For a 50-pixel list, 48 lie inside the frame, and an arrow of 12 beside the text leaves
        // at most 36, so its longest item may take 34.
        EXPECT_GE(arrow.width(), 12) << name;
        // The label is drawn one pixel in from each side of its room.
        EXPECT_GE(text.width() - 2, widest) << name << ": " << text.width() << " for " << widest;
    }
}

TEST(XpLook, SwitchedOnByTheMainWindowsCreatedEvent) {
    QtProgram p;
    // What the main window's controls are drawn with, and every later window's.
    EXPECT_NE(qobject_cast<XpStyle*>(p.mainControl<QPushButton>("按钮1")->style()), nullptr);
    EXPECT_NE(qobject_cast<XpStyle*>(QApplication::style()), nullptr);
}

TEST(XpLook, FramesOfTheCoveredKindsAreBlue) {
    QtProgram p;
    const FrameProbe probes[] = {
        {"按钮1", leftEdgeMiddle},   {"按钮2", topEdgeMiddle},    {"编辑框2", leftEdgeMiddle},
        {"编辑框6", topEdgeMiddle},  {"组合框1", leftEdgeMiddle}, {"组合框3", topEdgeMiddle},
        {"分组框1", leftEdgeMiddle}, {"分组框2", leftEdgeMiddle}, {"选择框2", indicatorLeftEdge},
    };
    for (const FrameProbe& probe : probes) {
        QWidget* w = p.main().controlWidget(probe.control);
        EXPECT_TRUE(isFrame(picture(w), probe.at(w))) << probe.control;
    }
    auto* spinner = qobject_cast<Spinner*>(p.main().controlWidget("调节器1"));
    EXPECT_TRUE(isFrame(picture(lz::test::upArrowOf(spinner)),
                        upArrowLeftEdge(lz::test::upArrowOf(spinner))));
    EXPECT_TRUE(isFrame(picture(lz::test::downArrowOf(spinner)),
                        upArrowLeftEdge(lz::test::downArrowOf(spinner))));
}

TEST(XpLook, RadioButtonRingIsBlue) {
    QtProgram p;
    QWidget* radio = p.main().controlWidget("单选框1");
    const QImage image = picture(radio);
    const QPoint edge = indicatorLeftEdge(radio);
    // An antialiased ring: its leftmost pixel is the frame colour, slightly
    // blended with the white inside.
    const QColor c = image.pixelColor(edge);
    // Up to 16 per channel allows about an eighth of white. A tenth gives roughly (136, 168, 196)
    // and passes; a fifth lifts red to 149, 26 too far, and fails.
    EXPECT_LE(std::abs(c.red() - kFrame.red()), 16);
    EXPECT_LE(std::abs(c.green() - kFrame.green()), 16);
    EXPECT_LE(std::abs(c.blue() - kFrame.blue()), 16);
}

// Labels and the frameless display keep their normal drawing.
TEST(XpLook, LabelsAndTheBorderlessDisplayHaveNoFrame) {
    QtProgram p;
    for (const char* name : {"标签1", "编辑框1"}) {
        const QImage image = picture(p.main().controlWidget(name));
        bool any = false;
        // Every pixel is compared until the first match, so a frame on any side would be found.
        for (int y = 0; y < image.height() && !any; ++y)
            for (int x = 0; x < image.width() && !any; ++x) any = image.pixelColor(x, y) == kFrame;
        EXPECT_FALSE(any) << name;
    }
}

TEST(XpLook, CoversMessageBoxesShownLater) {
    QtProgram p;
    // Starts false, so the test also fails if the callback never runs.
    bool blue = false;
    p.whileMessageShown = [&](QMessageBox& box) {
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        blue = isFrame(picture(ok), leftEdgeMiddle(ok));
    };
    p.system().showMessage("x", kIconInformation);
    EXPECT_TRUE(blue);
}

TEST(XpLook, AnyOtherStyleNumberSwitchesItOff) {
    QtProgram p;
    p.system().setVisualStyle(0);
    EXPECT_EQ(qobject_cast<XpStyle*>(QApplication::style()), nullptr);
    // This button was made while the XP look was on; losing its blue edge shows that existing
    // controls are redrawn in the new style.
    QWidget* button = p.main().controlWidget("按钮1");
    EXPECT_FALSE(isFrame(picture(button), leftEdgeMiddle(button)));
    p.system().setVisualStyle(3);
    EXPECT_NE(qobject_cast<XpStyle*>(QApplication::style()), nullptr);
}

}  // namespace
}  // namespace lz::ui::qt::test
