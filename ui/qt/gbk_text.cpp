#include "gbk_text.h"

#include <iconv.h>

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

namespace lz::ui::qt {
namespace {

// glibc's code page 936 table holds every character the program's texts and a
// user's typing normally carry, and costs nothing at start. It lacks the
// private-use characters of code page 936 (the user-defined rows and the
// unassigned positions, and 0xff): a text that needs one goes through Qt's
// converter instead, whose table is the full code page but whose data is only
// paged in when that happens.
constexpr const char* kCodePage = "CP936";
// QString's own units, in the machine's byte order.
constexpr const char* kWideCode =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

// One converter per direction and thread, opened on first use: opening one
// looks the code page up among glibc's modules, too much for every text.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (usable()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The whole of `in` converted, or false when any of it cannot be.
    bool convertAll(const char* in, std::size_t size, std::string& out) {
        if (!usable()) return false;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // a fresh start
        // Two bytes of UTF-16 per GBK byte at most; two GBK bytes per UTF-16 unit.
        out.assign(size * 2, '\0');
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out.data();
        std::size_t inLeft = size;
        std::size_t outLeft = out.size();
        const bool done =
            iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        out.resize(out.size() - outLeft);
        return done;
    }

private:
    bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle_;
};

}  // namespace

// Stateless: a lead byte left over at the end becomes a replacement character
// instead of waiting for a next call that never comes.
QString fromGbk(const Text& text) {
    thread_local Converter glibc(kWideCode, kCodePage);
    std::string wide;
    if (glibc.convertAll(text.data(), text.size(), wide)) {
        return QString(reinterpret_cast<const QChar*>(wide.data()),
                       static_cast<qsizetype>(wide.size() / 2));
    }
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

Text toGbk(const QString& text) {
    thread_local Converter glibc(kCodePage, kWideCode);
    Text bytes;
    if (glibc.convertAll(reinterpret_cast<const char*>(text.utf16()),
                         static_cast<std::size_t>(text.size()) * 2, bytes)) {
        return bytes;
    }
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray encoded = encoder.encode(text);
    return Text(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

qsizetype gbkLength(const QString& text) { return static_cast<qsizetype>(toGbk(text).size()); }

QString withQtLineBreaks(const QString& text) {
    QString copy = text;
    return copy.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

}  // namespace lz::ui::qt
