#pragma once

class QLineEdit;

namespace lz::ui::qt {

// Keeps two digits whole in the box (see ui/model/digit_fit.h): the text drawn
// kEditTextPadding inside the border rather than Qt's wider inner margin, and
// in a smaller font where the line is still too narrow for the box's own. The
// fit is made again whenever the box's size or style changes.
void keepDigitsWhole(QLineEdit& box);

}  // namespace lz::ui::qt
