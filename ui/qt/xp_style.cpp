/*
 * Draws standard controls in the XP-like scheme by overriding QProxyStyle's virtual calls: an
 * override handles the elements it knows and passes the rest to the base style. Group boxes and
 * non-editable combo boxes are painted whole by the helpers here, which take their geometry from
 * the style's own subControlRect. Push buttons, check boxes and radio buttons go through the base
 * style with the focus flag removed, and the dotted focus rectangle is added last.
 */
#include "xp_style.h"

#include <algorithm>

#include <QFrame>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "xp_painting.h"
#include "xp_palette.h"

namespace lz::ui::qt {
namespace {

// The arrow button of a drop-down list, as wide as a classic scroll bar's.
constexpr int kPickListArrowWidth = 16;

// The opened list of a drop-down list is a private Qt frame class.
bool isPickListPopup(const QWidget* widget) {
    // inherits() compares class names through the meta-object, so the private class needs no
    // header. A null widget, which style calls may carry, gives false.
    return widget && widget->inherits("QComboBoxPrivateContainer");
}

void drawGroupBox(const QStyle& style, const QStyleOptionGroupBox& box, QPainter& painter,
                  const QWidget* widget) {
    // As the classic group box: the frame line runs through the middle of the
    // caption, which interrupts it near the left.
    const int textHeight = box.fontMetrics.height();
    // Half the text height, rounded down, puts the top line at mid-caption: a 15-pixel line moves
    // it 7 pixels down. This happens for an empty caption too; the line is then unbroken.
    const QRect frame = box.rect.adjusted(0, textHeight / 2, 0, 0);
    xp::drawFrame(painter, frame, true);
    if (box.text.isEmpty()) return;

    const QRect label =
        style.subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, widget);
    // Only the width comes from the style's label rectangle; the caption itself stays 8 pixels
    // from the left edge.
    const QRect text(box.rect.left() + 8, box.rect.top(), label.width(), textHeight);
    // Erases the frame line behind the caption, so it must come after drawFrame and before the
    // text. With the box at x = 0 and a 50-pixel caption, the text covers 8 to 57 and the gap 6 to
    // 59.
    painter.fillRect(text.adjusted(-2, 0, 2, 0), box.palette.window());
    QPalette palette = box.palette;
    // Without a colour group, setColor changes the active, inactive and disabled groups alike, so
    // a disabled box gets this caption colour as well.
    palette.setColor(QPalette::WindowText, xp::kCaption);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    style.drawItemText(&painter, text, flags, palette, box.state & QStyle::State_Enabled, box.text,
                       QPalette::WindowText);
}

void drawPickList(const QStyle& style, const QStyleOptionComboBox& box, QPainter& painter,
                  const QWidget* widget) {
    const bool enabled = box.state & QStyle::State_Enabled;
    painter.fillRect(box.rect.adjusted(1, 1, -1, -1),
                     enabled ? box.palette.base() : QBrush(xp::kDisabledFace));
    xp::drawFrame(painter, box.rect, false);

    // Copies just the QStyleOption part. The enabled and mouse-over flags stay those of the whole
    // box, so the arrow's face follows the box in these.
    QStyleOption arrow = box;
    // Clipped to the inside of the frame, so that the button face cannot paint over the frame
    // drawn above.
    arrow.rect = style.subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, widget)
                     .intersected(box.rect.adjusted(1, 1, -1, -1));
    // The arrow looks pressed only while it is itself the active part. The flag copied from the
    // box has to be cleared otherwise, or a press elsewhere in the box would sink the arrow.
    if (box.activeSubControls & QStyle::SC_ComboBoxArrow && box.state & QStyle::State_Sunken)
        arrow.state |= QStyle::State_Sunken;
    else
        arrow.state &= ~QStyle::State_Sunken;
    xp::drawButtonFace(painter, arrow);
    xp::drawDownGlyph(painter, arrow.rect, enabled);

    if (box.state & QStyle::State_HasFocus) {
        const QRect field =
            style.subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, widget);
        // One pixel left of the text, and one pixel short of the field at the top, right and
        // bottom. In a 100 by 22 box at the origin the field spans x 3 to 82 and the dotted
        // rectangle 2 to 81.
        xp::drawFocusRect(painter, field.adjusted(-1, 1, -1, -1));
    }
}

bool hasFocus(const QStyleOption& option) { return option.state & QStyle::State_HasFocus; }

// Where a focused button shows the dotted rectangle: inside the push button's
// frame, around the text of a check box or radio button.
QRect focusRect(const QStyle& style, QStyle::ControlElement element,
                const QStyleOptionButton& button, const QWidget* widget) {
    switch (element) {
        case QStyle::CE_RadioButton:
            return style.subElementRect(QStyle::SE_RadioButtonFocusRect, &button, widget);
        case QStyle::CE_CheckBox:
            return style.subElementRect(QStyle::SE_CheckBoxFocusRect, &button, widget);
        // Reached for CE_PushButton, the one other element drawControl passes here.
        default: return button.rect.adjusted(3, 3, -3, -3);
    }
}

}  // namespace

XpStyle::XpStyle(QStyle* base) : QProxyStyle(base) {}

void XpStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    switch (element) {
        case PE_PanelButtonCommand:
        case PE_PanelButtonTool:
        case PE_PanelButtonBevel: xp::drawButtonFace(*painter, *option); return;
        case PE_IndicatorCheckBox: xp::drawCheckIndicator(*painter, *option); return;
        case PE_IndicatorRadioButton: xp::drawRadioIndicator(*painter, *option); return;
        case PE_FrameGroupBox: xp::drawFrame(*painter, option->rect, true); return;
        case PE_PanelLineEdit:
            // An option of another type makes the cast null; the case then leaves the switch and
            // the base style draws the edit box.
            if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                painter->fillRect(option->rect, option->palette.base());
                // A framed box shows the focus in its frame, a box without
                // one by the dotted rectangle just inside its edge.
                if (frame->lineWidth > 0) {
                    xp::drawFrame(*painter, option->rect, false,
                                  hasFocus(*option) ? xp::kFocus : xp::kFrame);
                } else if (hasFocus(*option)) {
                    xp::drawFocusRect(*painter, option->rect.adjusted(1, 1, -1, -1));
                }
                return;
            }
            break;
        case PE_FrameFocusRect: xp::drawFocusRect(*painter, option->rect); return;
        // For requests for the frame alone. The PE_PanelLineEdit case draws its own frame and
        // returns, so a box drawn there does not depend on this one.
        case PE_FrameLineEdit: xp::drawFrame(*painter, option->rect, false); return;
        default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void XpStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    // The opened list is a QFrame, which asks for its border through this element; the frame style
    // given by styleHint is replaced by the scheme's frame here.
    if (element == CE_ShapedFrame && isPickListPopup(widget)) {
        xp::drawFrame(*painter, option->rect, false);
        return;
    }
    // Buttons without the base style's focus, which shows only after keyboard
    // use; the dotted rectangle instead, however the focus came.
    auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button &&
        (element == CE_PushButton || element == CE_RadioButton || element == CE_CheckBox)) {
        // A full QStyleOptionButton copy, so that the base style's own cast still succeeds and it
        // finds the text and icon. The caller's option is const and keeps its focus flag, which is
        // tested after the base style has drawn.
        QStyleOptionButton plain = *button;
        plain.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        if (hasFocus(*button))
            xp::drawFocusRect(*painter, focusRect(*this, element, *button, widget));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void XpStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (control == CC_GroupBox) {
        if (auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            drawGroupBox(*this, *box, *painter, widget);
            return;
        }
    }
    if (control == CC_ComboBox) {
        auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        // Editable boxes go to the base style. subControlRect makes the same test, and the two
        // must agree, or a box would be painted with one layout and measured with another.
        if (box && !box->editable) {
            drawPickList(*this, *box, *painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect XpStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                              SubControl sub, const QWidget* widget) const {
    auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control == CC_ComboBox && box && !box->editable) {
        // Inside the one-pixel frame; the text starts two pixels further in.
        const QRect inside = box->rect.adjusted(1, 1, -1, -1);
        // The arrow takes at most half the inside: a 100-pixel box has 98 inside and gets 16, a
        // 20-pixel box has 18 inside and gets 9.
        const int arrowWidth = std::min(kPickListArrowWidth, inside.width() / 2);
        // QRect::right() is the last pixel inside, not one past it, hence the + 1: with right at
        // 98 and a width of 16 the arrow covers 83 to 98.
        const QRect arrow(inside.right() - arrowWidth + 1, inside.top(), arrowWidth,
                          inside.height());
        switch (sub) {
            case SC_ComboBoxArrow: return arrow;
            case SC_ComboBoxEditField:
                // The width is what remains between the two-pixel indent and the arrow. In a very
                // narrow box the difference turns negative, and max keeps the field at zero width.
                return QRect(inside.left() + 2, inside.top(),
                             std::max(0, arrow.left() - inside.left() - 2), inside.height());
            case SC_ComboBoxFrame:
            case SC_ComboBoxListBoxPopup: return box->rect;
            default: break;
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

int XpStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                       QStyleHintReturn* returnData) const {
    switch (hint) {
        // The list opens below the box, as a plain framed list.
        case SH_ComboBox_Popup: return 0;
        // A non-empty frame style gives the list container a border to draw; drawControl then
        // paints it in the scheme's colour.
        case SH_ComboBox_PopupFrameStyle: return QFrame::Box | QFrame::Plain;
        // The list follows the mouse without a button held down, so the row under the pointer can
        // be highlighted.
        case SH_ComboBox_ListMouseTracking: return 1;
        default: break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace lz::ui::qt
