#include "control_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "control_look.h"
#include "core/control_names.h"
#include "gbk_text.h"
#include "gbk_typing_limit.h"
#include "pick_list.h"
#include "spinner.h"
#include "ticking_box.h"
#include "ui/qt/band/browser_band.h"
#include "wrapped_label.h"

namespace lz::ui::qt {
namespace {

QWidget* makeButton(const ControlTemplate& tmpl, QWidget* parent) {
    auto* button = new QPushButton(fromGbk(tmpl.text), parent);
    // No button is the default one: Enter presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The clock and the remaining time, rewritten every second while the window
// shows.
bool isPerSecondDisplay(std::string_view name) { return name == kClockBox || name == kStatusBox; }

QWidget* makeEditBox(const ControlTemplate& tmpl, QWidget* parent) {
    QLineEdit* edit = isPerSecondDisplay(tmpl.name) ? new TickingBox(fromGbk(tmpl.text), parent)
                                                    : new QLineEdit(fromGbk(tmpl.text), parent);
    edit->setFrame(tmpl.border != Border::None);
    edit->setAlignment((tmpl.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    if (tmpl.maxTypedBytes > 0) edit->setValidator(new GbkTypingLimit(tmpl.maxTypedBytes, edit));
    // The XP-like panel fills the whole box in its base colour: a new text then
    // repaints the box alone, not the group box frame and window behind it, as
    // the clock and the countdown do every second.
    edit->setAttribute(Qt::WA_OpaquePaintEvent);
    return edit;
}

// Serves radio buttons and check boxes alike, as both take a text and a parent and have
// setChecked.
template <class Box>
QWidget* makeCheckable(const ControlTemplate& tmpl, QWidget* parent) {
    auto* box = new Box(fromGbk(tmpl.text), parent);
    box->setChecked(tmpl.checked);
    return box;
}

// One line, vertically centred; or several from the top when the template
// wraps the label.
QWidget* makeLabel(const ControlTemplate& tmpl, QWidget* parent) {
    const QString text = withQtLineBreaks(fromGbk(tmpl.text));
    QWidget* widget = nullptr;
    if (tmpl.wrap) {
        widget = new WrappedLabel(text, parent);
    } else {
        auto* label = new QLabel(text, parent);
        // Without this QLabel guesses the format, and a text that looks like HTML would lose its
        // tags and be laid out as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        widget = label;
    }
    // A TransparentLabel never fills, even when its template sets fillBackground; a Label fills
    // only when it is set.
    widget->setAutoFillBackground(tmpl.kind == ControlKind::Label && tmpl.fillBackground);
    return widget;
}

QWidget* makeGroupBox(const ControlTemplate& tmpl, QWidget* parent) {
    auto* group = new QGroupBox(fromGbk(tmpl.text), parent);
    group->setAlignment(Qt::AlignLeft);
    return group;
}

// An empty panel in the window colour, without a border.
QWidget* makePictureBox(const ControlTemplate&, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::NoFrame);
    // The fill uses the palette's Window role, which applyLook sets afterwards for this kind.
    panel->setAutoFillBackground(true);
    return panel;
}

QWidget* makeBrowser(const ControlTemplate& tmpl, QWidget* parent) {
    // The address is read as UTF-8, unlike the control texts, which go through fromGbk.
    return createBrowserBand(parent, QString::fromStdString(tmpl.address));
}

QWidget* makeWidget(const ControlStep& step, QWidget* parent) {
    const ControlTemplate& tmpl = *step.control;
    switch (tmpl.kind) {
        case ControlKind::Button: return makeButton(tmpl, parent);
        case ControlKind::EditBox: return makeEditBox(tmpl, parent);
        case ControlKind::ComboBox: return makePickList(step, parent);
        case ControlKind::RadioButton: return makeCheckable<QRadioButton>(tmpl, parent);
        case ControlKind::CheckBox: return makeCheckable<QCheckBox>(tmpl, parent);
        case ControlKind::Spinner: return new Spinner(parent);
        case ControlKind::Label:
        case ControlKind::TransparentLabel: return makeLabel(tmpl, parent);
        case ControlKind::GroupBox: return makeGroupBox(tmpl, parent);
        case ControlKind::PictureBox: return makePictureBox(tmpl, parent);
        case ControlKind::Browser: return makeBrowser(tmpl, parent);
        // A timer falls out of the switch to the null return, which makeControlWidget passes on
        // before it touches the widget.
        case ControlKind::Timer: break;
    }
    return nullptr;
}

}  // namespace

QWidget* makeControlWidget(const ControlStep& step, QWidget* parent) {
    const ControlTemplate& tmpl = *step.control;
    QWidget* widget = makeWidget(step, parent);
    if (!widget) return nullptr;
    widget->setObjectName(QString::fromStdString(tmpl.name));
    widget->setGeometry(step.rect.x, step.rect.y, step.rect.width, step.rect.height);
    applyLook(*widget, step);
    // Replaces whatever policy the widget class starts with, so the template alone decides.
    // StrongFocus accepts both Tab and a click.
    widget->setFocusPolicy(tmpl.focusable ? Qt::StrongFocus : Qt::NoFocus);
    if (!tmpl.accessibleName.empty()) widget->setAccessibleName(fromGbk(tmpl.accessibleName));
    widget->setEnabled(tmpl.enabled);
    return widget;
}

}  // namespace lz::ui::qt
