#include "gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace lz::test {

Text gbk(std::string_view utf8) {
    iconv_t converter = iconv_open("GBK", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK converter");
    std::string in(utf8);
    std::string out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) {
        throw std::invalid_argument("not representable in GBK: " + std::string(utf8));
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace lz::test
