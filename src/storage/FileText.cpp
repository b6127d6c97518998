#include "storage/FileText.h"

#include <cstdint>
#include <cstring>

#include "storage/Cp932.h"

namespace murvo {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// UTF-16 without its BOM to UTF-8; a lone surrogate or an odd last byte
// becomes kReplacementChar and sets lost.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool& lost) {
    const auto unit = [&](std::size_t i) -> uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            out += kReplacementChar;
            lost = true;
            continue;
        }
        AppendUtf8(out, cp);
    }
    if (i < bytes.size()) {
        out += kReplacementChar;
        lost = true;
    }
    return out;
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Whether a line starts (after blanks) with "[" and holds no "]".
bool HasOpenHeader(std::string_view text) {
    // Only a "[" can open a header: jump from one to the next (record files
    // are mostly solve lines without one) instead of walking every line.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '[', static_cast<std::size_t>(end - p)));
        if (p == nullptr) return false;
        const char* lineStart = p;
        while (lineStart > begin && (lineStart[-1] == ' ' || lineStart[-1] == '\t')) --lineStart;
        if (lineStart != begin && !IsLineBreak(lineStart[-1])) continue;  // not the line's first
        const char* lineEnd = p;
        while (lineEnd < end && !IsLineBreak(*lineEnd)) ++lineEnd;
        if (std::memchr(p, ']', static_cast<std::size_t>(lineEnd - p)) == nullptr) return true;
        p = lineEnd - 1;
    }
    return false;
}

std::string CloseHeaders(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t lineEnd = i;
        while (lineEnd < text.size() && !IsLineBreak(text[lineEnd])) ++lineEnd;
        const std::string_view line = text.substr(i, lineEnd - i);
        out += line;
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] == '[' &&
            line.find(']') == std::string_view::npos)
            out += ']';
        std::size_t next = lineEnd;
        while (next < text.size() && IsLineBreak(text[next])) ++next;
        out += text.substr(lineEnd, next - lineEnd);
        i = next;
    }
    return out;
}

}  // namespace

TextRepairs RepairFileText(std::string_view bytes, std::string& out) {
    TextRepairs done;
    std::string work;
    bool owned = false;  // the text is in `work`
    const auto text = [&]() -> std::string_view { return owned ? std::string_view(work) : bytes; };

    const bool le = StartsWith(bytes, "\xFF\xFE");
    if (le || StartsWith(bytes, "\xFE\xFF")) {
        const std::string utf8 = Utf16ToUtf8(bytes.substr(2), !le, done.CharactersLost);
        work = Utf8ToCp932(utf8);
        if (Cp932ToUtf8(work) != utf8) done.CharactersLost = true;
        owned = true;
        done.Utf16Converted = true;
    } else if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        done.BomSkipped = true;
        const std::string_view rest = bytes.substr(3);
        // Valid UTF-8 survives the round trip through CP932 unchanged only
        // when CP932 holds every character; otherwise keep the bytes.
        std::string cp932 = Utf8ToCp932(rest);
        if (cp932 != rest && Cp932ToUtf8(cp932) == rest) {
            work = std::move(cp932);
            done.Utf8Converted = true;
        } else {
            work.assign(rest);
        }
        owned = true;
    }

    if (text().find('\0') != std::string_view::npos) {
        if (!owned) work.assign(bytes);
        owned = true;
        std::erase(work, '\0');
        done.NulBytesSkipped = true;
    }

    if (HasOpenHeader(text())) {
        work = CloseHeaders(text());
        owned = true;
        done.HeadersClosed = true;
    }

    if (owned) out = std::move(work);
    return done;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EscapeTabbed(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UnescapeTabbed(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[++i];
        out += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    }
    return out;
}

}  // namespace murvo
