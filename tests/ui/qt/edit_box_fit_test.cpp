// Every edit box of the main window shows two digits whole: the text's width
// fits inside the line the box draws it in, so nothing scrolls out on the left.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "qt_program.h"
#include "ui/model/main_window_template.h"

namespace lz::ui::qt::test {
namespace {

// QLineEdit draws its text inside its contents rectangle less a fixed inner
// margin of 2 pixels at either side (QLineEditPrivate::horizontalMargin).
constexpr int kInnerMargin = 2;

int lineWidth(QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.contentsRect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                               .marginsRemoved(box.textMargins());
    return contents.width() - 2 * kInnerMargin;
}

TEST(EditBoxFit, EveryEditBoxShowsTwoDigitsWhole) {
    for (bool xpLook : {false, true}) {
        SCOPED_TRACE(xpLook ? "XP-like look" : "plain look");
        QtProgram p;
        p.system().setVisualStyle(xpLook ? 1 : 0);
        for (const ControlTemplate& c : mainWindowTemplate().controls) {
            if (c.kind != ControlKind::EditBox) continue;
            auto* box = p.mainControl<QLineEdit>(c.name);
            ASSERT_NE(box, nullptr) << c.name;
            for (const char* digits : {"26", "58", "88", "00"}) {
                const int text = box->fontMetrics().horizontalAdvance(QString::fromLatin1(digits));
                // One pixel more for the caret after the text.
                EXPECT_LE(text + 1, lineWidth(*box))
                    << c.name << " \"" << digits << "\" in a box " << box->width() << " wide";
            }
        }
    }
}

}  // namespace
}  // namespace lz::ui::qt::test
