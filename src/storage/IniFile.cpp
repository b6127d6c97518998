#include "storage/IniFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>

#include "storage/Cp932.h"

namespace murvo {
namespace {

constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

// UTF-8, UTF-16 LE or UTF-16 BE marks, as the file reader recognises them.
bool StartsWithByteOrderMark(std::string_view text) {
    return text.starts_with(kUtf8Mark) || text.starts_with("\xff\xfe") ||
           text.starts_with("\xfe\xff");
}

bool IsCommentStart(char c) { return c == ';' || c == '#'; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || IsLineBreak(c); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Finds where lines end, from the front of a text to its end.
class LineEnds {
  public:
    explicit LineEnds(const char* end) : end_(end) {}

    // Where the line that starts at p ends: at its CR or LF, or at the end.
    const char* From(const char* p) {
        // Bounded searches rather than a byte loop, as record files are
        // megabytes of lines; the next LF is kept, so that a file whose lines
        // end in CR alone is not searched to its end at every line.
        if (lf_ == nullptr || lf_ < p) {
            lf_ =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end_ - p)));
            if (lf_ == nullptr) lf_ = end_;
        }
        const auto* cr =
            static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(lf_ - p)));
        return cr != nullptr ? cr : lf_;
    }

  private:
    const char* end_;
    const char* lf_ = nullptr;
};

// Past one line break: CR LF, LF or CR.
const char* SkipLineBreak(const char* p, const char* end) {
    if (p == end) return p;
    return p + ((*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1);
}

// The grammar of every INI file the program reads, in one place. Lines end at
// CR LF, LF or CR; blanks are spaces and tabs, and blank lines separate nothing.
// - A line whose first non-blank is ";" or "#" is a comment. Comment lines
//   that follow one another, blank lines between them included, make one
//   block; a block belongs to the header or key that comes next.
// - "[name]" opens a section; its name is trimmed, the text after "]" is
//   ignored, and a "[" line without "]" ends at the line's end.
// - "key=value" is a key (the first "=" parts them), both trimmed; a line
//   that begins with "=" or has none is ignored, and keeps the comment before it.
// - A file's text (fileStart) may still open with a UTF-8 mark when the file
//   began with two (RepairFileText takes one): it is skipped.
// visit gets Comment(block), Header(line, name) and Key(line, key, value),
// each a view into `text`: the block runs from its first ";" to the end of its
// last line, the line from its first non-blank to its end.
template <typename Visitor>
void Tokenize(std::string_view text, bool fileStart, Visitor&& visit) {
    if (fileStart && text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    LineEnds lineEnds(end);
    while (p < end) {
        while (p < end && IsBlank(*p)) ++p;
        if (p == end) break;

        if (IsCommentStart(*p)) {
            const char* const start = p;
            const char* last;
            for (;;) {
                last = lineEnds.From(p);
                p = SkipLineBreak(last, end);
                const char* next = p;
                while (next < end && IsBlank(*next)) ++next;
                if (next == end || !IsCommentStart(*next)) break;
                p = next;
            }
            visit.Comment(std::string_view(start, static_cast<std::size_t>(last - start)));
            continue;
        }

        const char* const stop = lineEnds.From(p);
        const std::string_view line(p, static_cast<std::size_t>(stop - p));
        p = stop;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name =
                close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1);
            visit.Header(line, Trim(name));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;  // ignored
        visit.Key(line, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
}

// A comment block as the file holds it after a write: its lines joined by one
// line break, every blank line between two of them kept as one more, the
// blanks before a line's ";" dropped. Nothing to do for most blocks.
bool IsWrittenForm(std::string_view block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (block[i] == '\r') return false;
        if (block[i] == '\n' && i + 1 < block.size() && block[i + 1] != '\n' &&
            !IsCommentStart(block[i + 1]))
            return false;
    }
    return true;
}

std::string WrittenForm(std::string_view block) {
    const char* p = block.data();
    const char* const end = p + block.size();
    LineEnds lineEnds(end);
    std::string out;
    out.reserve(block.size());
    for (;;) {
        const char* stop = lineEnds.From(p);
        out.append(p, stop);
        if (stop == end) return out;
        p = SkipLineBreak(stop, end);
        out += '\n';
        while (!IsCommentStart(*p)) {  // blanks and blank lines up to the next ";"
            if (IsLineBreak(*p)) {
                out += '\n';
                p = SkipLineBreak(p, end);
            } else {
                ++p;
            }
        }
    }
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

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare byte by byte with ASCII letters folded, second bytes of
// double-byte characters included, as the files have always been read.
bool NameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

bool NameLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
    });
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

// A file's text with the keys that keepKey(section index, key, value) refuses
// left out (with their comments), each header, key and comment block that
// stays copied as it stands, one per line: parsed (not as a file's text), it
// gives what parsing the whole would, less those keys. Only keys of the named
// sections are asked about.
template <typename KeepKey>
std::string KeptText(std::string_view text, const std::vector<std::string>& sections,
                     KeepKey&& keepKey) {
    struct Filter {
        const std::vector<std::string>& sections;
        KeepKey& keepKey;
        std::string out;
        std::string_view comment;  // the block the next header or key takes
        int current = -1;          // the current section's index in `sections`, or -1

        void Emit(std::string_view line, bool keep) {
            if (keep) {
                if (!comment.empty()) (out += comment) += '\n';
                (out += line) += '\n';
            }
            comment = {};
        }
        void Comment(std::string_view block) { comment = block; }
        void Header(std::string_view line, std::string_view name) {
            current = -1;
            for (std::size_t i = 0; i < sections.size() && current < 0; ++i)
                if (NameEquals(name, sections[i])) current = static_cast<int>(i);
            Emit(line, true);
        }
        void Key(std::string_view line, std::string_view key, std::string_view value) {
            Emit(line, current < 0 || keepKey(static_cast<std::size_t>(current), key, value));
        }
    } filter{sections, keepKey, {}, {}, -1};
    filter.out.reserve(text.size() / 8);
    Tokenize(text, true, filter);
    return std::move(filter.out);
}

// Text kept alive for the views into it.
std::shared_ptr<const char[]> Shared(std::string text) {
    auto holder = std::make_shared<std::string>(std::move(text));
    return {holder, holder->data()};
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
    // Names, values and comments are CP932, in the parsed text or in `owned`
    // for what was written or rewritten since. A key and its value lie in one
    // buffer (the key's line, or a line written here), so that an entry takes
    // 24 bytes: a record file holds a hundred thousand of them. Lines are at
    // most kMaxReadBytes long, as every file read is.
    class Entry {
      public:
        Entry(std::string_view key, std::string_view value, uint32_t comment)
            : at_(key.data()),
              keySize_(static_cast<uint32_t>(key.size())),
              valueAt_(static_cast<uint32_t>(value.data() - key.data())),
              valueSize_(static_cast<uint32_t>(value.size())),
              comment_(comment) {}
        std::string_view Key() const { return {at_, keySize_}; }
        std::string_view Value() const { return {at_ + valueAt_, valueSize_}; }
        uint32_t Comment() const { return comment_; }  // see Impl::Comment

      private:
        const char* at_;
        uint32_t keySize_, valueAt_, valueSize_, comment_;
    };
    // Lines written by WriteList, kept apart from the entries and written
    // after them. Lines borrowed stay where their owner keeps them; lines
    // written are owned here.
    struct List {
        std::vector<std::string_view> values;  // one line each
        std::deque<std::string> owned;

        std::string_view Own(std::string line) { return owned.emplace_back(std::move(line)); }
        void Clear() {
            values.clear();
            owned.clear();
        }
    };
    struct Section {
        std::string_view Name;  // "" for the keys before any header, and for "[]"
        std::string_view Comment;
        std::vector<Entry> Entries;  // in file order, a key read twice twice
        std::unique_ptr<List> Lines;
    };

    std::shared_ptr<const char[]> text;      // what the parse's views point into
    std::deque<std::string> owned;           // never relocated: views point into it
    std::vector<Section> sections;           // in the order they were first met or added
    std::vector<std::string_view> comments;  // of the entries that have one
    std::size_t sizeHint = 0;                // bytes last parsed, to size the written text
    TextRepairs repairs;                     // what the last parse cleaned

    std::string_view Own(std::string s) { return owned.emplace_back(std::move(s)); }

    // A key and its value written here, in one buffer.
    Entry Written(std::string_view key, std::string_view value, uint32_t comment) {
        std::string line;
        line.reserve(key.size() + value.size());
        (line += key) += value;
        const std::string_view at = Own(std::move(line));
        return Entry(at.substr(0, key.size()), at.substr(key.size()), comment);
    }
    uint32_t AddComment(std::string_view comment) {
        if (comment.empty()) return 0;
        comments.push_back(comment);
        return static_cast<uint32_t>(comments.size());
    }
    std::string_view Comment(const Entry& e) const {
        return e.Comment() == 0 ? std::string_view() : comments[e.Comment() - 1];
    }

    Section* Find(std::string_view name) {
        for (Section& s : sections)
            if (NameEquals(s.Name, name)) return &s;
        return nullptr;
    }
    const Section* Find(std::string_view name) const {
        for (const Section& s : sections)
            if (NameEquals(s.Name, name)) return &s;
        return nullptr;
    }
    // A section met again keeps its place and its first comment.
    Section& FindOrAdd(std::string_view name, std::string_view comment = {}) {
        if (Section* s = Find(name)) return *s;
        return sections.emplace_back(Section{name, comment, {}, nullptr});
    }

    // Replaces the contents by the entries of bytes[0, size), a file's text
    // or (not fileStart) one that KeptText gave.
    void Build(std::shared_ptr<const char[]> bytes, std::size_t size, bool fileStart);

    // The raw value of a key: its first entry, else a list line.
    std::optional<std::string_view> Raw(std::string_view section, std::string_view key) const {
        const Section* s = Find(section);
        if (s == nullptr) return std::nullopt;
        for (const Entry& e : s->Entries)
            if (NameEquals(e.Key(), key)) return e.Value();
        if (s->Lines)
            if (auto i = ListIndex(key); i && *i < s->Lines->values.size())
                return s->Lines->values[*i];
        return std::nullopt;
    }
};

void IniFile::Impl::Build(std::shared_ptr<const char[]> bytes, std::size_t size, bool fileStart) {
    sections.clear();
    owned.clear();
    comments.clear();
    repairs = {};
    sizeHint = size;
    text = std::move(bytes);

    struct Builder {
        Impl& ini;
        std::size_t current;  // index into sections; npos before any header
        std::string_view comment;

        std::string_view TakeComment() {
            std::string_view c = comment;
            comment = {};
            if (!c.empty() && !IsWrittenForm(c)) c = ini.Own(WrittenForm(c));
            return c;
        }
        void Comment(std::string_view block) { comment = block; }
        void Header(std::string_view, std::string_view name) {
            const std::string_view c = TakeComment();
            current = static_cast<std::size_t>(&ini.FindOrAdd(name, c) - ini.sections.data());
        }
        void Key(std::string_view, std::string_view key, std::string_view value) {
            if (current == std::string_view::npos)
                current = static_cast<std::size_t>(&ini.FindOrAdd({}) - ini.sections.data());
            ini.sections[current].Entries.emplace_back(key, value, ini.AddComment(TakeComment()));
        }
    } builder{*this, std::string_view::npos, {}};
    Tokenize(std::string_view(text.get(), size), fileStart, builder);
}

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

ReadStatus IniFile::Load(const std::string& path) {
    FileBytes file = ReadWholeFile(path);
    std::string clean;
    const TextRepairs done = RepairFileText(file.Bytes(), clean);
    if (done.Any()) {
        const std::size_t size = clean.size();
        impl_->Build(Shared(std::move(clean)), size, true);
    } else {
        // The entries point into the file's own buffer: nothing is copied.
        const std::size_t size = file.Size;
        impl_->Build(std::shared_ptr<const char[]>(std::move(file.Data)), size, true);
    }
    impl_->repairs = done;
    return file.Status;
}

void IniFile::Parse(std::string_view cp932) {
    std::string clean;
    const TextRepairs done = RepairFileText(cp932, clean);
    std::string text = done.Any() ? std::move(clean) : std::string(cp932);
    const std::size_t size = text.size();
    impl_->Build(Shared(std::move(text)), size, true);
    impl_->repairs = done;
}

const TextRepairs& IniFile::Repairs() const { return impl_->repairs; }

void IniFile::ParseWithout(std::string_view cp932, const std::vector<std::string>& skipped) {
    std::string clean;
    const TextRepairs done = RepairFileText(cp932, clean);
    if (done.Any()) cp932 = clean;
    const auto dropAll = [](std::size_t, std::string_view, std::string_view) { return false; };
    std::string kept = KeptText(cp932, skipped, dropAll);
    const std::size_t size = kept.size();
    impl_->Build(Shared(std::move(kept)), size, false);
    impl_->sizeHint = cp932.size();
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
    std::string kept = KeptText(cp932, listed, divert);
    impl_->Build(Shared(kept), kept.size(), false);
    return kept;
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
    return impl_->Find(ToFileName(section)) != nullptr;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    return impl_->Raw(ToFileName(section), ToFileName(key)).has_value();
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const Impl::Section* s = impl_->Find(ToFileName(section));
    if (s == nullptr) return keys;
    // Each name once, spelt as first met, in file order: sorted by name to
    // find the first of each, not compared with every other.
    const std::vector<Impl::Entry>& entries = s->Entries;
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&entries](std::size_t a, std::size_t b) {
        return NameLess(entries[a].Key(), entries[b].Key());
    });
    std::vector<std::size_t> first;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (i == 0 || !NameEquals(entries[order[i - 1]].Key(), entries[order[i]].Key()))
            first.push_back(order[i]);
    std::sort(first.begin(), first.end());
    keys.reserve(first.size());
    for (std::size_t i : first) keys.push_back(Cp932ToUtf8(entries[i].Key()));
    if (s->Lines)
        for (std::size_t i = 0; i < s->Lines->values.size(); ++i) keys.push_back(std::to_string(i));
    return keys;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    names.reserve(impl_->sections.size());
    for (const Impl::Section& s : impl_->sections) names.push_back(Cp932ToUtf8(s.Name));
    return names;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    const auto raw = impl_->Raw(ToFileName(section), ToFileName(key));
    if (!raw) return std::nullopt;
    return FromFileValue(*raw);
}

std::vector<std::string> IniFile::ReadList(std::string_view section) const {
    const std::string name = ToFileName(section);
    std::vector<std::string> values;
    const Impl::Section* s = impl_->Find(name);
    if (s == nullptr) return values;
    if (s->Lines) {
        // Numbered keys below the list's length live only in the list.
        const Impl::List& list = *s->Lines;
        values.reserve(list.values.size());
        for (const auto& raw : list.values) {
            if (Trim(raw).empty()) return values;
            values.push_back(FromFileValue(raw));
        }
        for (std::size_t i = list.values.size();; ++i) {
            const auto raw = impl_->Raw(name, std::to_string(i));
            if (!raw || Trim(*raw).empty()) break;
            values.push_back(FromFileValue(*raw));
        }
        return values;
    }
    // One pass over the section instead of a lookup per line; a key read
    // twice counts with its first value, as everywhere else.
    std::vector<const Impl::Entry*> slots(s->Entries.size(), nullptr);
    for (const Impl::Entry& e : s->Entries) {
        const auto i = ListIndex(e.Key());
        if (i && *i < slots.size() && slots[*i] == nullptr) slots[*i] = &e;
    }
    for (const Impl::Entry* e : slots) {
        if (e == nullptr || Trim(e->Value()).empty()) break;
        values.push_back(FromFileValue(e->Value()));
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
    Impl::Section* s = impl_->Find(name);
    if (s != nullptr && s->Lines) {
        // A list line stays a list line; one more extends the list.
        Impl::List& list = *s->Lines;
        if (auto i = ListIndex(keyName); i && *i <= list.values.size()) {
            const std::string_view line = list.Own(ToFileValue(value));
            if (*i == list.values.size())
                list.values.push_back(line);
            else
                list.values[*i] = line;
            return;
        }
    }
    if (s == nullptr) s = &impl_->FindOrAdd(impl_->Own(name));
    // The first entry of the key takes the value (and the name as written
    // here), keeping its place and comment; any later one goes.
    std::vector<Impl::Entry>& entries = s->Entries;
    const auto same = [&keyName](const Impl::Entry& e) { return NameEquals(e.Key(), keyName); };
    const auto first = std::find_if(entries.begin(), entries.end(), same);
    const std::string fileValue = ToFileValue(value);
    if (first == entries.end()) {
        entries.push_back(impl_->Written(keyName, fileValue, 0));
        return;
    }
    *first = impl_->Written(keyName, fileValue, first->Comment());
    entries.erase(std::remove_if(first + 1, entries.end(), same), entries.end());
}

void IniFile::WriteList(std::string_view section, const std::vector<std::string>& values) {
    const std::string name = ToFileName(section);
    Impl::Section* s = impl_->Find(name);
    if (s == nullptr) s = &impl_->FindOrAdd(impl_->Own(name));
    // Numbered entries go, so that no key is written twice.
    std::erase_if(s->Entries, [](const Impl::Entry& e) { return ListIndex(e.Key()).has_value(); });
    if (!s->Lines) s->Lines = std::make_unique<Impl::List>();
    Impl::List& list = *s->Lines;
    list.Clear();
    list.values.reserve(values.size());
    for (const auto& v : values) list.values.push_back(list.Own(ToFileValue(v)));
}

void IniFile::WriteListBorrowed(std::string_view section, std::size_t count,
                                const std::function<std::string_view(std::size_t)>& line) {
    WriteList(section, {});
    Impl::List& list = *impl_->Find(ToFileName(section))->Lines;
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
    // Emptied in place rather than removed, so that a section written again
    // keeps its position in the file.
    Impl::Section* s = impl_->Find(ToFileName(section));
    if (s == nullptr) return;
    s->Entries.clear();
    if (s->Lines) s->Lines->Clear();
}

template <typename Flush>
void IniFile::Serialize(std::size_t chunk, Flush&& flush) const {
    // Sections in the order they were met or added, keys in file order and
    // added ones after them, a key read twice on both its lines; but keys
    // before any section header can only be written first.
    std::vector<const Impl::Section*> sections;
    sections.reserve(impl_->sections.size());
    for (const Impl::Section& s : impl_->sections)
        if (s.Name.empty()) sections.push_back(&s);
    for (const Impl::Section& s : impl_->sections)
        if (!s.Name.empty()) sections.push_back(&s);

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
    const auto writeComment = [&out](std::string_view comment) {
        if (comment.empty()) return;
        out += comment;  // lines joined by '\n'
        out += '\n';
    };
    // Sections are parted by a blank line; a keyless section without a name
    // writes at most a comment, and takes no blank line.
    bool wrote = false;
    for (const Impl::Section* section : sections) {
        if (section->Name.empty() && section->Entries.empty() && !section->Lines) {
            // Its comment, if any, reads back as the next section's; with no
            // section after it, the next read would drop it.
            if (sections.size() > 1) writeComment(section->Comment);
            continue;
        }
        if (wrote) out += '\n';
        wrote = true;
        writeComment(section->Comment);
        if (!section->Name.empty()) {
            out += '[';
            out += section->Name;
            out += "]\n";
        }
        for (const Impl::Entry& e : section->Entries) {
            writeComment(impl_->Comment(e));
            // A key that begins with a byte-order mark (read from the middle
            // of a file) must not begin the file, where the reader takes the
            // mark for the file's encoding.
            if (out.empty() && !flushed && StartsWithByteOrderMark(e.Key())) out += '\n';
            out += e.Key();
            out += '=';
            out += e.Value();
            out += '\n';
            maybeFlush();
        }
        if (!section->Lines) continue;
        char number[24];
        const std::vector<std::string_view>& lines = section->Lines->values;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int n = std::snprintf(number, sizeof number, "%zu=", i);
            out.append(number, static_cast<std::size_t>(n));
            out += lines[i];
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
    // Written in small pieces: a record file can be tens of megabytes, and a
    // fold at start must not hold much of it twice.
    AtomicFileWriter writer(path);
    if (FileResult opened = writer.Open(); !opened) return opened;
    Serialize(1 << 16, [&](std::string_view piece) {
        if (seen) seen(piece);
        writer.Write(piece);
    });
    return writer.Commit(beforeReplacing);
}

}  // namespace murvo
