#include "jscc/Reminder.h"

#include "storage/Cp932.h"

namespace murvo {

namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000
constexpr std::size_t kMoveLetterReach = 19;                    // bytes a move letter may stand in

bool IsCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsFaceLetter(char c) {
    return c == 'R' || c == 'L' || c == 'F' || c == 'B' || c == 'U' || c == 'D';
}

// The first `count` characters of UTF-8 text (a stray byte counts as one).
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

std::string_view TrimBlank(std::string_view text) {
    for (bool changed = true; changed;) {
        changed = false;
        while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) {
            text.remove_prefix(1);
            changed = true;
        }
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) {
            text.remove_suffix(1);
            changed = true;
        }
        if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
            changed = true;
        }
        if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
            changed = true;
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool IsBlankLine(std::string_view line) { return TrimBlank(line).empty(); }

int FindMoveStart(std::string_view line) {
    // Three bytes past the reach settle the test; no character is shorter than a byte.
    const std::string bytes = Utf8ToCp932(FirstCharacters(line, kMoveLetterReach + 3));
    // starts[i]: byte i begins a character (is no second byte of a double-byte one).
    std::vector<bool> starts(bytes.size(), false);
    for (std::size_t i = 0; i < bytes.size();) {
        starts[i] = true;
        i += IsCp932Lead(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    }
    auto letterAt = [&](std::size_t i) { return i < bytes.size() && starts[i] ? bytes[i] : '\0'; };

    std::size_t p = 0;  // 0-based here
    bool found = false;
    for (char letter : {'R', 'L', 'U', 'D'}) {
        for (std::size_t i = 0; i < bytes.size() && i < kMoveLetterReach; ++i) {
            if (letterAt(i) == letter) {
                p = i;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    if (!found) return 0;
    if (letterAt(p + 1) == '\'' || letterAt(p + 1) == '2') ++p;
    return IsFaceLetter(letterAt(p + 2)) ? static_cast<int>(p + 1) : 0;
}

std::string FinishScramble(std::string_view collected) {
    std::string text;
    text.reserve(collected.size() + 1);
    for (char c : collected.substr(0, collected.find('(')))
        if (c != '\r' && c != '\n') text += c;
    std::string out(TrimBlank(text));
    if (out.empty()) return out;
    out += ' ';
    return out;
}

std::vector<std::string> ParseReminder(const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    bool collecting = false;
    bool equalsForm = false;
    std::string collected;
    auto finish = [&] {
        if (collected.empty()) return;
        std::string scramble = FinishScramble(collected);
        if (!scramble.empty()) result.push_back(std::move(scramble));
        collected.clear();
    };
    for (const std::string& line : lines) {
        const bool hasEquals = line.find('=') != std::string::npos;
        if (!collecting) {
            if (hasEquals) {
                collecting = equalsForm = true;
            } else if (FindMoveStart(line) > 0) {
                collecting = true;
                equalsForm = false;
            }
        }
        if (!collecting) continue;
        if (IsBlankLine(line)) {
            finish();
            collecting = false;
            continue;
        }
        std::string_view taken = line;
        if (!equalsForm) {
            finish();
        } else if (hasEquals) {
            finish();
            taken = taken.substr(taken.find('=') + 1);
        }
        collected += taken;
        collected += ' ';
    }
    finish();
    return result;
}

std::vector<std::string> ParseReminderText(std::string_view text) {
    return ParseReminder(SplitLines(text));
}

std::string ParseFewestScramble(std::string_view text) {
    for (const std::string& line : SplitLines(text))
        if (FindMoveStart(line) > 0) return FinishScramble(line);
    return {};
}

}  // namespace murvo
