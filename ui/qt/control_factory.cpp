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
#include "gbk_text.h"
#include "gbk_typing_limit.h"
#include "pick_list.h"
#include "spinner.h"
#include "ui/qt/band/browser_band.h"
#include "wrapped_label.h"

namespace lz::ui::qt {
namespace {

QWidget* makeButton(const ControlSpec& spec, QWidget* parent) {
    auto* button = new QPushButton(fromGbk(spec.text), parent);
    // No button is the default one: Enter presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QWidget* makeEditBox(const ControlSpec& spec, QWidget* parent) {
    auto* edit = new QLineEdit(fromGbk(spec.text), parent);
    edit->setFrame(spec.border != Border::None);
    edit->setAlignment((spec.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    if (spec.maxTypedBytes > 0) edit->setValidator(new GbkTypingLimit(spec.maxTypedBytes, edit));
    return edit;
}

template <class Box>
QWidget* makeCheckable(const ControlSpec& spec, QWidget* parent) {
    auto* box = new Box(fromGbk(spec.text), parent);
    box->setChecked(spec.checked);
    return box;
}

// One line, vertically centred; or several from the top when the template
// wraps the label.
QWidget* makeLabel(const ControlSpec& spec, QWidget* parent) {
    const QString text = withQtLineBreaks(fromGbk(spec.text));
    QWidget* widget = nullptr;
    if (spec.wrap) {
        widget = new WrappedLabel(text, parent);
    } else {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        widget = label;
    }
    widget->setAutoFillBackground(spec.kind == ControlKind::Label && spec.fillBackground);
    return widget;
}

QWidget* makeGroupBox(const ControlSpec& spec, QWidget* parent) {
    auto* group = new QGroupBox(fromGbk(spec.text), parent);
    group->setAlignment(Qt::AlignLeft);
    return group;
}

// An empty panel in the window colour, without a border.
QWidget* makePictureBox(const ControlSpec&, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    return panel;
}

QWidget* makeBrowser(const ControlSpec& spec, QWidget* parent) {
    return createBrowserBand(parent, QString::fromStdString(spec.address));
}

QWidget* makeWidget(const ControlSpec& spec, QWidget* parent) {
    switch (spec.kind) {
        case ControlKind::Button: return makeButton(spec, parent);
        case ControlKind::EditBox: return makeEditBox(spec, parent);
        case ControlKind::ComboBox: return makePickList(spec, parent);
        case ControlKind::RadioButton: return makeCheckable<QRadioButton>(spec, parent);
        case ControlKind::CheckBox: return makeCheckable<QCheckBox>(spec, parent);
        case ControlKind::Spinner: return new Spinner(parent);
        case ControlKind::Label:
        case ControlKind::TransparentLabel: return makeLabel(spec, parent);
        case ControlKind::GroupBox: return makeGroupBox(spec, parent);
        case ControlKind::PictureBox: return makePictureBox(spec, parent);
        case ControlKind::Browser: return makeBrowser(spec, parent);
        case ControlKind::Timer: break;
    }
    return nullptr;
}

}  // namespace

bool holdsControls(ControlKind kind) {
    return kind == ControlKind::GroupBox || kind == ControlKind::PictureBox;
}

QWidget* makeControlWidget(const ControlSpec& spec, QWidget* parent) {
    QWidget* widget = makeWidget(spec, parent);
    if (!widget) return nullptr;
    widget->setObjectName(QString::fromStdString(spec.name));
    widget->setGeometry(spec.x, spec.y, spec.width, spec.height);
    applyLook(*widget, spec);
    widget->setFocusPolicy(spec.focusable ? Qt::StrongFocus : Qt::NoFocus);
    widget->setEnabled(spec.enabled);
    return widget;
}

}  // namespace lz::ui::qt
