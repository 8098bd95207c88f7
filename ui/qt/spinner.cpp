#include "spinner.h"

#include <QToolButton>

#include "gbk_text.h"
#include "ui/model/spinner_arrow_names.h"

namespace lz::ui::qt {
namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const Text& name) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(fromGbk(name));
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

Spinner::Spinner(QWidget* parent)
    : QWidget(parent),
      up_(makeArrow(this, Qt::UpArrow, kSpinnerUpName)),
      down_(makeArrow(this, Qt::DownArrow, kSpinnerDownName)) {
    setFocusPolicy(Qt::NoFocus);
    // An auto-repeating button emits pressed() on the press and again on every
    // repeat, which is exactly one step each.
    connect(up_, &QToolButton::pressed, this, [this] { emit arrowPressed(+1); });
    connect(down_, &QToolButton::pressed, this, [this] { emit arrowPressed(-1); });
}

void Spinner::resizeEvent(QResizeEvent*) {
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace lz::ui::qt
