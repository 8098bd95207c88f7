/*
 * Fits two digits into a line edit by moving its text margins and, where the line is too narrow,
 * shrinking its font. An event filter refits on each resize or style change, starting again from
 * the font the box had when the filter was made, so a box that widens gets its larger digits back.
 */
#include "digit_fit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/model/digit_fit.h"

namespace lz::ui::qt {
namespace {

// QLineEdit draws its text this far inside its contents rectangle at either
// side, on top of the text margins (QLineEditPrivate::horizontalMargin).
constexpr int kQtInnerMargin = 2;

class DigitFit final : public QObject {
public:
    explicit DigitFit(QLineEdit& box) : QObject(&box), box_(box), font_(box.font()) {
        box.installEventFilter(this);
        refit();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange) refit();
        return false;
    }

private:
    int lineWidth() const {
        QStyleOptionFrame option;
        option.initFrom(&box_);
        // initFrom does not set the frame width, which the style needs to inset the contents.
        option.lineWidth = box_.hasFrame() ? box_.style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, &box_)
                                           : 0;
        const QRect contents =
            box_.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box_);
        return contents.width() - 2 * kEditTextPadding;
    }

    void refit() {
        // Counted on top of Qt's own 2 pixels: a padding of 1 gives a margin of -1, and the text
        // starts 1 pixel in.
        const int pull = kEditTextPadding - kQtInnerMargin;
        box_.setTextMargins(pull, 0, pull, 0);
        const int height = QFontInfo(font_).pixelSize();
        const QString digits = QString::fromLatin1(kWidestTwoDigits);
        const int fitted = fittingFontHeight(height, lineWidth(), [&](int h) {
            QFont f = font_;
            f.setPixelSize(h);
            return QFontMetrics(f).horizontalAdvance(digits) + 1;  // and the caret
        });
        QFont f = font_;
        if (fitted != height) f.setPixelSize(fitted);
        // A new font can resize the box and bring the filter back here; an unchanged one ends that
        // round.
        if (f != box_.font()) box_.setFont(f);
    }

    QLineEdit& box_;
    const QFont font_;  // the box's own, before any fitting
};

}  // namespace

// The box is the filter's parent and deletes it.
void keepDigitsWhole(QLineEdit& box) { new DigitFit(box); }

}  // namespace lz::ui::qt
