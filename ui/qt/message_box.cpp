/*
 * Builds an application-modal message box without showing it; the caller owns it.
 */
#include "message_box.h"

#include <QMessageBox>

#include "gbk_text.h"

namespace lz::ui::qt {
namespace {

// Only bits 4 to 7 choose the icon: 0x31 & 0xF0 is 0x30, a warning, while 0x50 gives none.
QMessageBox::Icon iconFor(int flags) {
    switch (flags & 0xF0) {
        case 0x10: return QMessageBox::Critical;
        case 0x20: return QMessageBox::Question;
        case 0x30: return QMessageBox::Warning;
        case 0x40: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const Text& text, int flags, const Text& title) {
    auto box = std::make_unique<QMessageBox>(iconFor(flags), fromGbk(title),
                                             withQtLineBreaks(fromGbk(text)), QMessageBox::Ok);
    // Otherwise Qt would guess the format and render text resembling HTML as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

}  // namespace lz::ui::qt
