#pragma once

#include <QProxyStyle>

namespace lz::ui::qt {

// The XP-like drawing of the standard controls: flat faces in a blue scheme with
// one-pixel frames in RGB(123, 158, 189) on push buttons, check boxes, radio
// buttons, group boxes, framed edit boxes, drop-down lists with their opened
// lists, and the spinners' arrow buttons. Everything else is drawn by the base
// style. Set on the application, it covers every existing and later window,
// message boxes included.
class XpStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of `base`.
    explicit XpStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    // A drop-down list lays out as the classic one: a narrow arrow button
    // inside the frame at the right, the text in all the room left of it.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

}  // namespace lz::ui::qt
