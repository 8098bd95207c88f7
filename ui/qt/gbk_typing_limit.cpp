#include "gbk_typing_limit.h"

#include <algorithm>
#include <optional>

#include <QLineEdit>

#include "gbk_text.h"
#include "ui/model/typing_limit.h"

namespace lz::ui::qt {

GbkTypingLimit::GbkTypingLimit(int maxBytes, QLineEdit* edit)
    : QValidator(edit), maxBytes_(maxBytes), standing_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { standing_ = text; });
}

void GbkTypingLimit::allowProgramText(const QString& text) { standing_ = text; }

// What the user typed or pasted ends right before the cursor; the rule
// itself works on GBK bytes. When nothing of it fits, the edit is judged
// Invalid and the line edit keeps the text it held before.
QValidator::State GbkTypingLimit::validate(QString& input, int& position) const {
    const qsizetype cursor = std::clamp<qsizetype>(position, 0, input.size());
    const Text edited = toGbk(input);
    const std::optional<TypedText> kept =
        limitTyping(toGbk(standing_), edited, toGbk(input.left(cursor)).size(), maxBytes_);
    if (!kept) return Invalid;
    if (kept->text == edited) return Acceptable;
    input = fromGbk(kept->text);
    position = static_cast<int>(fromGbk(kept->text.substr(0, kept->cursor)).size());
    return Acceptable;
}

}  // namespace lz::ui::qt
