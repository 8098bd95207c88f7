#pragma once

#include <QValidator>

class QLineEdit;

namespace lz::ui::qt {

// Limits what the user types into an edit box to a number of GBK bytes (a
// two-byte character counts twice). Texts the program writes are shown in full
// however long they are: announce them with allowProgramText() before setText.
// The user may always shorten a text that stands above the limit, but never
// lengthen it. A paste longer than the room left keeps the first characters
// that fit.
class GbkTypingLimit final : public QValidator {
    Q_OBJECT
public:
    GbkTypingLimit(int maxBytes, QLineEdit* edit);

    void allowProgramText(const QString& text);
    State validate(QString& input, int& position) const override;

private:
    int maxBytes_;
    QString standing_;  // the text the box holds now
};

}  // namespace lz::ui::qt
