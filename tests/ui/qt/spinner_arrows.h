#pragma once

// A spinner's arrow buttons as a user finds them: the child button that
// shows the upward or the downward arrow.

#include <QToolButton>

#include "ui/qt/spinner.h"

namespace lz::test {

inline QToolButton* spinnerArrow(const QWidget* spinner, Qt::ArrowType arrow) {
    if (!spinner) return nullptr;
    for (QToolButton* button : spinner->findChildren<QToolButton*>()) {
        if (button->arrowType() == arrow) return button;
    }
    return nullptr;
}
inline QToolButton* upArrowOf(const QWidget* spinner) { return spinnerArrow(spinner, Qt::UpArrow); }
inline QToolButton* downArrowOf(const QWidget* spinner) {
    return spinnerArrow(spinner, Qt::DownArrow);
}

}  // namespace lz::test
