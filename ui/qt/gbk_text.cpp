#include "gbk_text.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace lz::ui::qt {

// Stateless: a lead byte left over at the end becomes a replacement character
// instead of waiting for a next call that never comes.
QString fromGbk(const Text& text) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

Text toGbk(const QString& text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

qsizetype gbkLength(const QString& text) {
    return static_cast<qsizetype>(toGbk(text).size());
}

QString withQtLineBreaks(const QString& text) {
    QString copy = text;
    return copy.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

}  // namespace lz::ui::qt
