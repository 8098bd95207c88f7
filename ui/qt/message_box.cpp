#include "message_box.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>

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
    box->setTextFormat(Qt::PlainText);
    // Modal to the program's windows through the registry, which leaves the
    // warning windows answerable; Qt's own modality would block those too. On
    // top, so that it never opens under a warning window, which is on top.
    box->setWindowModality(Qt::NonModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

void runUnblockingBox(QMessageBox& box) {
    QEventLoop loop;
    const QPointer<QMessageBox> watched(&box);
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    // The program's end leaves this loop too, as it leaves a dialog's.
    loop.exec();
    if (watched) box.hide();
}

}  // namespace lz::ui::qt
