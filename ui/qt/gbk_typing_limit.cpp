#include "gbk_typing_limit.h"

#include <algorithm>

#include <QLineEdit>

#include "gbk_text.h"

namespace lz::ui::qt {

GbkTypingLimit::GbkTypingLimit(int maxBytes, QLineEdit* edit)
    : QValidator(edit), maxBytes_(maxBytes), standing_(gbkLength(edit->text())) {
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { standing_ = gbkLength(text); });
}

void GbkTypingLimit::allowProgramText(const QString& text) {
    standing_ = gbkLength(text);
}

// The line edit reverts an edit judged Invalid, so the text it held before stays.
QValidator::State GbkTypingLimit::validate(QString& input, int&) const {
    const qsizetype allowed = std::max<qsizetype>(maxBytes_, standing_);
    return gbkLength(input) <= allowed ? Acceptable : Invalid;
}

}  // namespace lz::ui::qt
