/*
 * Turns UTF-8 test text into GBK bytes, through UTF-16 on Windows and through iconv elsewhere. In
 * both branches a conversion that reports failure ends in std::invalid_argument, so a test does
 * not go on with altered bytes.
 */
#include "gbk.h"

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace lz::test {

#ifdef _WIN32

// Through UTF-16 with the system's own tables for code page 936. No best-fit
// mapping: a character GBK cannot hold must fail, not turn into a look-alike.
Text gbk(std::string_view utf8) {
    const auto fail = [&] {
        throw std::invalid_argument("not representable in GBK: " + std::string(utf8));
    };
    // MultiByteToWideChar returns 0 for a zero length, which the check below would take for a
    // failure.
    if (utf8.empty()) return {};
    const int inSize = static_cast<int>(utf8.size());
    const int wideSize =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inSize, nullptr, 0);
    if (wideSize == 0) fail();
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inSize, wide.data(), wideSize);

    BOOL lossy = FALSE;
    // This call measures the output and sets lossy if a character had to be replaced by the
    // default one, so the second call need not ask again.
    const int outSize = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize,
                                            nullptr, 0, nullptr, &lossy);
    if (outSize == 0 || lossy) fail();
    Text out(static_cast<std::size_t>(outSize), '\0');
    WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, out.data(), outSize,
                        nullptr, nullptr);
    return out;
}

#else

Text gbk(std::string_view utf8) {
    iconv_t converter = iconv_open("GBK", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK converter");
    std::string in(utf8);
    // A character takes at least one byte in UTF-8 and at most two in GBK, so the buffer cannot
    // run out.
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
    // Cuts off what iconv left unused: a three-byte character gets a buffer of 10, fills 2 and
    // leaves 8.
    out.resize(out.size() - outLeft);
    return out;
}

#endif

}  // namespace lz::test
