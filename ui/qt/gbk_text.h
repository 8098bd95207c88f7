#pragma once

#include <cstddef>

#include <QString>

#include "core/text.h"

namespace lz::ui::qt {

// The program keeps its texts as GBK bytes; Qt wants UTF-16. Every text crosses
// here and nowhere else.
QString fromGbk(const Text& text);
Text toGbk(const QString& text);

// How many GBK bytes the text takes: one per ASCII character, two otherwise.
qsizetype gbkLength(const QString& text);

// The program breaks lines with CR LF; Qt's plain-text widgets break at LF.
QString withQtLineBreaks(const QString& text);

}  // namespace lz::ui::qt
