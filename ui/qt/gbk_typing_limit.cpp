#include "gbk_typing_limit.h"

#include <algorithm>

#include <QLineEdit>

#include "gbk_text.h"

namespace lz::ui::qt {

GbkTypingLimit::GbkTypingLimit(int maxBytes, QLineEdit* edit)
    : QValidator(edit), maxBytes_(maxBytes), standing_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { standing_ = text; });
}

void GbkTypingLimit::allowProgramText(const QString& text) { standing_ = text; }

// The edit replaced part of the standing text with what the user typed or
// pasted, and the cursor stands right after it: the new text is a start kept
// from the standing text, the inserted part, and the rest of the line after
// the cursor. Of the inserted part the first characters that fit are kept, a
// two-byte character whole or not at all. When none fits, the edit is judged
// Invalid and the line edit keeps the text it held before.
QValidator::State GbkTypingLimit::validate(QString& input, int& position) const {
    const qsizetype allowed = std::max<qsizetype>(maxBytes_, gbkLength(standing_));
    if (gbkLength(input) <= allowed) return Acceptable;

    const qsizetype cursor = std::clamp<qsizetype>(position, 0, input.size());
    const qsizetype rest = input.size() - cursor;
    qsizetype kept = 0;
    const qsizetype keepable = std::min(cursor, standing_.size() - std::min(rest, standing_.size()));
    while (kept < keepable && input[kept] == standing_[kept]) ++kept;

    const QString start = input.left(kept);
    const QString after = input.mid(cursor);
    QString inserted = input.mid(kept, cursor - kept);
    while (!inserted.isEmpty() && gbkLength(start + inserted + after) > allowed) {
        inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() ? 2 : 1);
    }
    if (inserted.isEmpty()) return Invalid;
    input = start + inserted + after;
    position = static_cast<int>(start.size() + inserted.size());
    return Acceptable;
}

}  // namespace lz::ui::qt
