#include "storage/IniFile.h"

// Only the narrow-character parser, compiled here from the header: text
// conversion is our own CP932 converter, and Debian's shared build would pull
// in ICU and a UTF helper header it does not ship.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>

#include "storage/Cp932.h"

namespace murvo {
namespace {

// UTF-8, UTF-16 LE or UTF-16 BE marks, as the file reader recognises them.
bool StartsWithByteOrderMark(std::string_view text) {
    return text.starts_with("\xef\xbb\xbf") || text.starts_with("\xff\xfe") ||
           text.starts_with("\xfe\xff");
}

bool IsCommentStart(char c) { return c == ';' || c == '#'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The parser skips a header line that has no ']', yet files the keys after it
// under a section named by the text from '[' on, line breaks and all; written
// back, such a section grows a line at every save.
bool HasBrokenSection(const CSimpleIniA& ini) {
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections)
        if (std::strpbrk(section.pItem, "\r\n") != nullptr) return true;
    return false;
}

// The text with every header line that has no ']' blanked out, so that it is
// dropped like any other line that is neither header, key nor comment, and
// the keys after it stay in the section before.
std::string WithoutBrokenHeaders(std::string_view text) {
    std::string out(text);
    std::size_t start = 0;
    if (out.starts_with("\xef\xbb\xbf")) start = 3;  // the parser skips a UTF-8 mark
    while (start < out.size()) {
        std::size_t end = out.find_first_of("\r\n", start);
        if (end == std::string::npos) end = out.size();
        std::size_t first = start;
        while (first < end && (out[first] == ' ' || out[first] == '\t')) ++first;
        if (first < end && out[first] == '[' &&
            std::string_view(out).substr(first, end - first).find(']') == std::string_view::npos)
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(first),
                      out.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        start = end + 1;
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<uint32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(d);
        if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

// A value as it goes into the file: one line, CP932.
std::string ToFileValue(std::string_view utf8) {
    bool plain = true;
    for (char c : utf8) plain = plain && c != '\r' && c != '\n' && c != '\0';
    if (plain) return Utf8ToCp932(utf8);
    std::string line;
    line.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            line += ' ';
        } else if (c == '\0') {
            line += kReplacementChar;
        } else {
            line += c;
        }
    }
    return Utf8ToCp932(line);
}

// Section and key names: one line, no NUL, CP932.
std::string ToFileName(std::string_view utf8) { return ToFileValue(utf8); }

bool NameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Walks the text token by token exactly as the parser does (a header may span
// lines, a comment block runs over blank lines, a line without "=" is
// ignored) and copies every token it keeps as it stands,
// one per line, so that parsing the result gives what parsing the whole
// would. keepKey(section, key, value) decides on each key of the named
// sections (section is the index in `sections`); a key dropped takes its
// comment with it. Nothing when the text holds a "[" line without "]": the
// parser then files the following keys under a name made of the broken line,
// which only a full parse reproduces.
// The text is the cleaned one (RepairFileText): it holds no NUL byte.
template <typename KeepKey>
std::optional<std::string> FilterKeys(std::string_view text,
                                      const std::vector<std::string>& sections, KeepKey&& keepKey) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto isNewLine = [](char c) { return c == '\n' || c == '\r'; };
    const auto skipNewLine = [end](const char*& q) {
        if (q < end) q += (*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1;
    };
    std::string out;
    out.reserve(text.size() / 8);
    const auto emit = [&out](const char* a, const char* b) {
        out.append(a, b);
        out += '\n';
    };
    int current = -1;                    // index of the current section in `sections`, or -1
    const char* commentStart = nullptr;  // the comment block the next entry takes
    const char* commentEnd = nullptr;
    const auto emitEntry = [&](const char* a, const char* b, bool keep) {
        if (keep) {
            if (commentStart != nullptr) emit(commentStart, commentEnd);
            emit(a, b);
        }
        commentStart = nullptr;
    };

    while (p < end) {
        while (p < end && IsBlank(*p)) ++p;
        if (p == end) break;

        if (IsCommentStart(*p)) {
            commentStart = p;
            for (;;) {
                while (p < end && !isNewLine(*p)) ++p;
                commentEnd = p;
                if (p == end) break;
                skipNewLine(p);
                const char* q = p;
                while (q < end && IsBlank(*q)) ++q;
                if (q == end || !IsCommentStart(*q)) break;
                p = q;
            }
            continue;
        }

        if (*p == '[') {
            const char* q = p + 1;
            while (q < end && IsBlank(*q)) ++q;
            const char* nameStart = q;
            while (q < end && *q != ']' && !isNewLine(*q)) ++q;
            if (q == end || *q != ']') return std::nullopt;
            const std::string_view name = Trim(std::string_view(nameStart, q - nameStart));
            while (q < end && !isNewLine(*q)) ++q;
            current = -1;
            for (std::size_t i = 0; i < sections.size() && current < 0; ++i)
                if (NameEquals(name, sections[i])) current = static_cast<int>(i);
            emitEntry(p, q, true);
            p = q;
            continue;
        }

        const char* keyStart = p;
        while (p < end && *p != '=' && !isNewLine(*p)) ++p;
        if (p == end || *p != '=') continue;  // no value: ignored
        const char* equals = p;
        while (p < end && !isNewLine(*p)) ++p;
        const char* lineEnd = p;
        skipNewLine(p);
        if (equals == keyStart) continue;  // no key: ignored
        const bool keep =
            current < 0 || keepKey(static_cast<std::size_t>(current),
                                   Trim(std::string_view(keyStart, equals - keyStart)),
                                   Trim(std::string_view(equals + 1, lineEnd - equals - 1)));
        emitEntry(keyStart, lineEnd, keep);
    }
    return out;
}

// "0", "1", ... "10": the keys of a list; "01" or "+1" are other keys.
std::optional<std::size_t> ListIndex(std::string_view key) {
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key.front() == '0'))
        return std::nullopt;
    std::size_t value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

// A value as read: without surrounding blanks, at most kMaxValueBytes long, UTF-8.
std::string FromFileValue(std::string_view raw) {
    raw = Trim(raw);
    return Cp932ToUtf8(raw.substr(0, Cp932PrefixLength(raw, kMaxValueBytes)));
}

}  // namespace

std::optional<int> ParseIniInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '$') {
        if (auto v = ParseHex(text.substr(1))) return static_cast<int>(*v);
        return std::nullopt;
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (auto v = ParseHex(text.substr(2))) return static_cast<int>(*v);
        return std::nullopt;
    }
    std::string_view digits = text;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

struct IniFile::Impl {
    Impl() : ini(false, true, false) {
        ini.SetUnicode(false);
        ini.SetSpaces(false);
        ini.SetQuotes(false);
        ini.SetMultiLine(false);
        ini.SetAllowKeyOnly(false);
    }
    // Multi-key so that a key written twice by hand keeps both lines on
    // disk and reads as the first, as the system's own INI reader does.
    CSimpleIniA ini;
    std::size_t sizeHint = 0;  // bytes last parsed, to size the written text
    TextRepairs repairs;       // what the last parse cleaned

    // Lists written by WriteList, kept beside the parser's entries and
    // written after the other keys of their section. Lines borrowed stay
    // where their owner keeps them; lines written are owned here.
    struct List {
        std::string section;                   // CP932
        std::vector<std::string_view> values;  // CP932, one line each
        std::deque<std::string> owned;

        std::string_view Own(std::string line) { return owned.emplace_back(std::move(line)); }
        void Clear() {
            values.clear();
            owned.clear();
        }
    };
    std::deque<List> lists;  // never relocated: views point into `owned`

    List* FindList(const std::string& section) {
        for (auto& l : lists)
            if (NameEquals(l.section, section)) return &l;
        return nullptr;
    }
    const List* FindList(const std::string& section) const {
        return const_cast<Impl*>(this)->FindList(section);
    }
    List& ListFor(const std::string& section) {
        if (List* l = FindList(section)) return *l;
        return lists.emplace_back(List{section, {}, {}});
    }
    // The raw value of a key: the parser's entry, else a list line.
    std::optional<std::string_view> Raw(const std::string& section, const std::string& key) const {
        if (const char* v = ini.GetValue(section.c_str(), key.c_str(), nullptr)) return v;
        if (const List* l = FindList(section))
            if (auto i = ListIndex(key); i && *i < l->values.size()) return l->values[*i];
        return std::nullopt;
    }
};

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

ReadStatus IniFile::Load(const std::string& path) {
    FileBytes file = ReadWholeFile(path);
    Parse(file.Bytes());
    return file.Status;
}

void IniFile::Parse(std::string_view cp932) {
    std::string clean;
    const TextRepairs done = RepairFileText(cp932, clean);
    ParseClean(done.Any() ? std::string_view(clean) : cp932);
    impl_->repairs = done;
}

const TextRepairs& IniFile::Repairs() const { return impl_->repairs; }

void IniFile::ParseClean(std::string_view cp932) {
    impl_->ini.Reset();
    impl_->repairs = {};
    impl_->lists.clear();
    impl_->sizeHint = cp932.size();
    if (cp932.empty()) return;
    const auto load = [this](std::string_view text) {
        if (IsCommentStart(text.front())) {
            // The parser keeps a comment at the very start of the text apart
            // from every entry, out of reach of our writer; after a line break
            // it belongs to the first section like any other comment.
            std::string withBreak;
            withBreak.reserve(text.size() + 1);
            withBreak += '\n';
            withBreak += text;
            impl_->ini.LoadData(withBreak.data(), withBreak.size());
        } else {
            impl_->ini.LoadData(text.data(), text.size());
        }
    };
    load(cp932);
    if (HasBrokenSection(impl_->ini)) {
        impl_->ini.Reset();
        load(WithoutBrokenHeaders(cp932));
    }
}

void IniFile::ParseWithout(std::string_view cp932, const std::vector<std::string>& skipped) {
    std::string clean;
    const TextRepairs done = RepairFileText(cp932, clean);
    if (done.Any()) cp932 = clean;
    const auto dropAll = [](std::size_t, std::string_view, std::string_view) { return false; };
    if (const auto kept = FilterKeys(cp932, skipped, dropAll)) {
        ParseClean(*kept);
        impl_->sizeHint = cp932.size();
    } else {
        ParseClean(cp932);
        for (const auto& section : skipped) EraseSection(section);
    }
    impl_->repairs = done;
}

std::string IniFile::ParseHandingOutLists(std::string_view cp932,
                                          const std::vector<std::string>& listed,
                                          const ListLineSink& take) {
    const auto divert = [&take](std::size_t section, std::string_view key, std::string_view value) {
        const auto i = ListIndex(key);
        if (!i) return true;
        take(section, *i, value);
        return false;
    };
    std::optional<std::string> kept = FilterKeys(cp932, listed, divert);
    if (!kept) {
        // Only a "[" line without "]" stops the filter, and the cleaning
        // closes those: parse whole, and hand the lists out from the parse.
        kept = std::string(cp932);
        ParseClean(*kept);
        for (std::size_t s = 0; s < listed.size(); ++s) {
            const std::vector<std::string> values = ReadList(listed[s]);
            EraseSection(listed[s]);
            for (std::size_t i = 0; i < values.size(); ++i) take(s, i, ToFileValue(values[i]));
        }
        return *kept;
    }
    ParseClean(*kept);
    return std::move(*kept);
}

std::string IniFile::ReadBack(std::string_view utf8) { return FromFileValue(ToFileValue(utf8)); }

std::string_view IniFile::ListValue(std::string_view raw, std::string& converted) {
    const std::string_view trimmed = Trim(raw);
    bool plain = trimmed.size() <= kMaxValueBytes;
    for (char c : trimmed) plain = plain && (c & 0x80) == 0;
    if (plain) return trimmed;
    converted = FromFileValue(raw);
    return converted;
}

bool IniFile::HasSection(std::string_view section) const {
    return impl_->ini.GetSection(ToFileName(section).c_str()) != nullptr;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    return impl_->Raw(ToFileName(section), ToFileName(key)).has_value();
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini.GetAllKeys(ToFileName(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const auto& e : names) keys.push_back(Cp932ToUtf8(e.pItem));
    if (const auto* list = impl_->FindList(ToFileName(section)))
        for (std::size_t i = 0; i < list->values.size(); ++i) keys.push_back(std::to_string(i));
    return keys;
}

std::vector<std::string> IniFile::Sections() const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> sections;
    for (const auto& e : names) sections.push_back(Cp932ToUtf8(e.pItem));
    return sections;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    const auto raw = impl_->Raw(ToFileName(section), ToFileName(key));
    if (!raw) return std::nullopt;
    return FromFileValue(*raw);
}

std::vector<std::string> IniFile::ReadList(std::string_view section) const {
    const std::string name = ToFileName(section);
    std::vector<std::string> values;
    if (const auto* list = impl_->FindList(name)) {
        // Numbered keys below the list's length live only in the list.
        values.reserve(list->values.size());
        for (const auto& raw : list->values) {
            if (Trim(raw).empty()) return values;
            values.push_back(FromFileValue(raw));
        }
        for (std::size_t i = list->values.size();; ++i) {
            const auto raw = impl_->Raw(name, std::to_string(i));
            if (!raw || Trim(*raw).empty()) break;
            values.push_back(FromFileValue(*raw));
        }
        return values;
    }
    // One pass over the section instead of a lookup per line; a key read
    // twice counts with its first value, as everywhere else.
    const CSimpleIniA::TKeyVal* keys = impl_->ini.GetSection(name.c_str());
    if (keys == nullptr) return values;
    struct Slot {
        int order = -1;
        const char* raw = nullptr;
    };
    std::vector<Slot> slots(keys->size());
    for (const auto& [entry, value] : *keys) {
        const auto i = ListIndex(entry.pItem);
        if (!i || *i >= slots.size()) continue;
        Slot& slot = slots[*i];
        if (slot.raw == nullptr || entry.nOrder < slot.order) slot = {entry.nOrder, value};
    }
    for (const Slot& slot : slots) {
        if (slot.raw == nullptr || Trim(slot.raw).empty()) break;
        values.push_back(FromFileValue(slot.raw));
    }
    return values;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    if (auto v = Find(section, key)) return std::move(*v);
    return std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto text = Find(section, key);
    if (!text) return fallback;
    return ParseIniInteger(*text).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

uint32_t IniFile::ReadColour(std::string_view section, std::string_view key,
                             uint32_t fallback) const {
    return static_cast<uint32_t>(ReadInteger(section, key, static_cast<int>(fallback)));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string name = ToFileName(section);
    const std::string keyName = ToFileName(key);
    if (auto* list = impl_->FindList(name)) {
        // A list line stays a list line; one more extends the list.
        if (auto i = ListIndex(keyName); i && *i <= list->values.size()) {
            const std::string_view line = list->Own(ToFileValue(value));
            if (*i == list->values.size())
                list->values.push_back(line);
            else
                list->values[*i] = line;
            return;
        }
    }
    impl_->ini.SetValue(name.c_str(), keyName.c_str(), ToFileValue(value).c_str(), nullptr, true);
}

void IniFile::WriteList(std::string_view section, const std::vector<std::string>& values) {
    const std::string name = ToFileName(section);
    // Numbered keys of the parser's own go, so that no key is written twice.
    if (const auto* keys = impl_->ini.GetSection(name.c_str())) {
        std::vector<std::string> numbered;
        for (const auto& entry : *keys)
            if (ListIndex(entry.first.pItem)) numbered.emplace_back(entry.first.pItem);
        for (const auto& key : numbered) impl_->ini.Delete(name.c_str(), key.c_str());
    } else {
        impl_->ini.SetValue(name.c_str(), nullptr, nullptr);
    }
    Impl::List& list = impl_->ListFor(name);
    list.Clear();
    list.values.reserve(values.size());
    for (const auto& v : values) list.values.push_back(list.Own(ToFileValue(v)));
}

void IniFile::WriteListBorrowed(std::string_view section, std::size_t count,
                                const std::function<std::string_view(std::size_t)>& line) {
    WriteList(section, {});
    Impl::List& list = impl_->ListFor(ToFileName(section));
    list.values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view v = line(i);
        bool plain = true;
        for (char c : v) plain = plain && c != '\r' && c != '\n' && c != '\0' && (c & 0x80) == 0;
        list.values.push_back(plain ? v : list.Own(ToFileValue(v)));
    }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteColour(std::string_view section, std::string_view key, uint32_t value) {
    // Decimal of the 32-bit value; colours never reach the sign bit.
    WriteString(section, key, std::to_string(value));
}

void IniFile::EraseSection(std::string_view section) {
    // Emptied in place rather than deleted, so that a section written again
    // keeps its position in the file. Copied strings stay owned by the parser
    // until it is reset; deleting them one by one would cost a list search each.
    const std::string name = ToFileName(section);
    const auto* keys = impl_->ini.GetSection(name.c_str());
    if (keys != nullptr) const_cast<CSimpleIniA::TKeyVal*>(keys)->clear();
    if (auto* list = impl_->FindList(name)) list->Clear();
}

template <typename Flush>
void IniFile::Serialize(std::size_t chunk, Flush&& flush) const {
    // Written here rather than by the parser's own writer, which looks every
    // key up again and costs several allocations per line: record files hold
    // a hundred thousand lines. Entries keep the order they were read or
    // added in; a key read twice keeps both lines where they stood.
    const CSimpleIniA& ini = impl_->ini;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    // Keys before any section header can only be written first.
    sections.sort([](const CSimpleIniA::Entry& a, const CSimpleIniA::Entry& b) {
        return *a.pItem == '\0' && *b.pItem != '\0';
    });

    struct Line {
        int order;
        const char* key;
        const char* value;
        const char* comment;
    };
    std::vector<Line> lines;
    std::string out;
    out.reserve(std::min(chunk, impl_->sizeHint + impl_->sizeHint / 8) + 4096);
    bool flushed = false;
    const auto maybeFlush = [&] {
        if (out.size() >= chunk) {
            flush(std::string_view(out));
            out.clear();
            flushed = true;
        }
    };
    const auto writeComment = [&out](const char* comment) {
        if (comment == nullptr) return;
        out += comment;  // lines joined by '\n'
        out += '\n';
    };
    // Sections are parted by a blank line; a keyless section without a name
    // writes at most a comment, and takes no blank line.
    bool wrote = false;
    for (const auto& section : sections) {
        const CSimpleIniA::TKeyVal* keys = ini.GetSection(section.pItem);
        const bool empty = *section.pItem == '\0' && (keys == nullptr || keys->empty()) &&
                           impl_->FindList(section.pItem) == nullptr;
        if (empty) {
            // Its comment, if any, reads back as the next section's; with no
            // section after it, the parser would drop it on the next read.
            if (sections.size() > 1) writeComment(section.pComment);
            continue;
        }
        if (wrote) out += '\n';
        wrote = true;
        writeComment(section.pComment);
        if (*section.pItem != '\0') {
            out += '[';
            out += section.pItem;
            out += "]\n";
        }
        const Impl::List* list = impl_->FindList(section.pItem);
        if (keys == nullptr) continue;
        lines.clear();
        lines.reserve(keys->size());
        for (const auto& [entry, value] : *keys)
            lines.push_back({entry.nOrder, entry.pItem, value, entry.pComment});
        std::sort(lines.begin(), lines.end(),
                  [](const Line& a, const Line& b) { return a.order < b.order; });
        for (const Line& line : lines) {
            writeComment(line.comment);
            // A key that begins with a byte-order mark (read from the middle
            // of a file) must not begin the file, where the reader takes the
            // mark for the file's encoding.
            if (out.empty() && !flushed && StartsWithByteOrderMark(line.key)) out += '\n';
            out += line.key;
            out += '=';
            out += line.value;
            out += '\n';
            maybeFlush();
        }
        if (list == nullptr) continue;
        char number[24];
        for (std::size_t i = 0; i < list->values.size(); ++i) {
            const int n = std::snprintf(number, sizeof number, "%zu=", i);
            out.append(number, static_cast<std::size_t>(n));
            out += list->values[i];
            out += '\n';
            maybeFlush();
        }
    }
    if (!out.empty()) flush(std::string_view(out));
}

std::string IniFile::ToBytes() const {
    std::string all;
    all.reserve(impl_->sizeHint + impl_->sizeHint / 8 + 4096);
    Serialize(1 << 20, [&all](std::string_view piece) { all.append(piece.data(), piece.size()); });
    return all;
}

FileResult IniFile::Save(const std::string& path) const { return Save(path, {}, {}); }

FileResult IniFile::Save(const std::string& path, const std::function<void(std::string_view)>& seen,
                         const std::function<FileResult()>& beforeReplacing) const {
    // Written in pieces: a record file can be tens of megabytes.
    AtomicFileWriter writer(path);
    if (FileResult opened = writer.Open(); !opened) return opened;
    Serialize(1 << 20, [&](std::string_view piece) {
        if (seen) seen(piece);
        writer.Write(piece);
    });
    return writer.Commit(beforeReplacing);
}

}  // namespace murvo
