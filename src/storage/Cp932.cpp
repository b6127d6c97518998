#include "storage/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace murvo {
namespace {

bool IsAscii(std::string_view s) {
    // Eight bytes at a time: record files are almost all ASCII.
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

bool IsCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the UTF-8 sequence that starts with c; 1 for a stray byte.
std::size_t Utf8Length(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2) return 2;
    return 1;
}

// One descriptor per direction and thread: opening one costs far more than a
// short conversion.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // skip(rest) tells how many input bytes to drop after an error.
    template <typename Skip>
    std::string Run(std::string_view in, Skip skip) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        std::size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            std::size_t dstLeft = out.size() - used;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            const int err = errno;
            used = out.size() - dstLeft;
            if (rc != static_cast<std::size_t>(-1)) break;
            if (err == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ: an invalid or unmappable character; EINVAL: cut off at the end.
            if (used + 1 > out.size()) out.resize(out.size() * 2);
            out[used++] = kReplacementChar;
            const std::size_t n = err == EINVAL ? srcLeft : skip(std::string_view(src, srcLeft));
            src += n;
            srcLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

  private:
    iconv_t cd_;
};

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    if (IsAscii(cp932)) return std::string(cp932);
    thread_local Converter conv("UTF-8", "CP932");
    // A bad lead byte takes its trail byte with it only when that byte could be
    // a trail byte; otherwise the next byte starts afresh.
    return conv.Run(cp932, [](std::string_view rest) -> std::size_t {
        const auto lead = static_cast<unsigned char>(rest[0]);
        if (IsCp932Lead(lead) && rest.size() > 1) {
            const auto trail = static_cast<unsigned char>(rest[1]);
            if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) return 2;
        }
        return 1;
    });
}

std::string Utf8ToCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    thread_local Converter conv("CP932", "UTF-8");
    return conv.Run(utf8, [](std::string_view rest) -> std::size_t {
        const std::size_t n = Utf8Length(static_cast<unsigned char>(rest[0]));
        if (n > rest.size()) return 1;
        for (std::size_t i = 1; i < n; ++i)
            if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return 1;
        return n;
    });
}

std::size_t Cp932PrefixLength(std::string_view cp932, std::size_t maxBytes) {
    if (cp932.size() <= maxBytes) return cp932.size();
    std::size_t i = 0;
    while (i < maxBytes) {
        const std::size_t step = IsCp932Lead(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
        if (i + step > maxBytes) break;
        i += step;
    }
    return i;
}

}  // namespace murvo
