#include "history/ExchangeFormats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

#include "storage/FileText.h"

namespace murvo {
namespace {

// The longest solve the clock can hold: the display stops at one hour.
constexpr int64_t kLongestMs = 3600000;
constexpr int kMostPlusTwos = 3;
// How often a reader reports its progress, in bytes.
constexpr std::size_t kProgressStep = 1 << 20;

std::string RowName(int64_t line) { return std::to_string(line) + "行目"; }

ExchangeError Cancelled() { return {"", kCancelledReason}; }

// Reports progress every kProgressStep bytes; false once the caller asked to stop.
class Ticker {
  public:
    Ticker(const ReadProgress& progress, std::size_t total) : progress_(progress), total_(total) {}
    bool At(std::size_t done) {
        if (!progress_ || done < next_) return true;
        next_ = done + kProgressStep;
        return progress_(std::min(done, total_), total_);
    }

  private:
    const ReadProgress& progress_;
    std::size_t total_;
    std::size_t next_ = 0;
};

bool InDateRange(int64_t date) { return date >= kEarliestDate && date <= kLatestDate; }

// The checks every reader shares on the solves it takes; empty when sound.
std::string CheckSolve(const ExchangeSolve& s) {
    if (s.RawMs < 0 || s.RawMs >= kLongestMs) return "時間が範囲外です";
    if (!s.Dnf && s.RawMs == 0) return "時間が 0 です";
    if (s.PlusTwos < 0 || s.PlusTwos > kMostPlusTwos) return "ペナルティが読めません";
    if (s.Scramble.find_first_of("\r\n") != std::string::npos)
        return "スクランブルに改行があります";
    if (s.Date && !InDateRange(*s.Date)) return "日付が範囲外です (1900 年から 9998 年まで)";
    return {};
}

std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// --- A small JSON reader: whole values for the small parts, a skimmer for
// --- the large ones ---------------------------------------------------------

struct Json;
using JsonArray = std::vector<Json>;
using JsonObject = std::vector<std::pair<std::string, Json>>;

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } Type = Kind::Null;
    double Number = 0;
    bool IsInteger = false;
    int64_t Integer = 0;
    std::string Text;
    std::shared_ptr<JsonArray> Items;
    std::shared_ptr<JsonObject> Members;

    const Json* Member(std::string_view name) const {
        if (Type != Kind::Object) return nullptr;
        for (const auto& [key, value] : *Members)
            if (key == name) return &value;
        return nullptr;
    }
    const std::string* String() const { return Type == Kind::String ? &Text : nullptr; }
};

class JsonReader {
  public:
    explicit JsonReader(std::string_view text, size_t pos = 0) : text_(text), pos_(pos) {}

    // The whole text as one value; false on anything else.
    bool ReadDocument(Json& out) {
        if (!Value(out, 0)) return false;
        Space();
        return pos_ == text_.size();
    }
    // One value from where the reader stands.
    bool ReadValue(Json& out) { return Value(out, 0); }
    // Past one value, checked but not kept.
    bool SkipValue() { return Skip(); }
    bool ReadString(std::string& out) {
        Space();
        return pos_ < text_.size() && text_[pos_] == '"' && String(out);
    }

    void Space() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    bool Take(char c) {
        Space();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        Space();
        return pos_ == text_.size();
    }
    size_t Position() const { return pos_; }

  private:
    static constexpr int kDeepest = 64;

    bool Word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    bool Value(Json& out, int depth) {
        if (depth > kDeepest) return false;
        Space();
        if (pos_ == text_.size()) return false;
        const char c = text_[pos_];
        if (c == '{') return Object(out, depth);
        if (c == '[') return Array(out, depth);
        if (c == '"') {
            out.Type = Json::Kind::String;
            return String(out.Text);
        }
        if (Word("true") || Word("false")) {
            out.Type = Json::Kind::Bool;
            return true;
        }
        if (Word("null")) return true;
        return Number(out);
    }

    bool Object(Json& out, int depth) {
        ++pos_;
        out.Type = Json::Kind::Object;
        out.Members = std::make_shared<JsonObject>();
        if (Take('}')) return true;
        do {
            Space();
            std::string key;
            if (pos_ >= text_.size() || text_[pos_] != '"' || !String(key)) return false;
            if (!Take(':')) return false;
            Json value;
            if (!Value(value, depth + 1)) return false;
            out.Members->emplace_back(std::move(key), std::move(value));
        } while (Take(','));
        return Take('}');
    }

    bool Array(Json& out, int depth) {
        ++pos_;
        out.Type = Json::Kind::Array;
        out.Items = std::make_shared<JsonArray>();
        if (Take(']')) return true;
        do {
            Json value;
            if (!Value(value, depth + 1)) return false;
            out.Items->push_back(std::move(value));
        } while (Take(','));
        return Take(']');
    }

    // The characters of a number; false when there are none.
    bool NumberSpan(std::string_view& digits, bool& fraction) {
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        fraction = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c >= '0' && c <= '9') {
            } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
                fraction = true;
            } else {
                break;
            }
            ++pos_;
        }
        digits = text_.substr(start, pos_ - start);
        return !digits.empty() && digits != "-";
    }

    bool Number(Json& out) {
        std::string_view digits;
        bool fraction = false;
        if (!NumberSpan(digits, fraction)) return false;
        out.Type = Json::Kind::Number;
        if (!fraction) {
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), out.Integer);
            if (ec == std::errc{} && end == digits.data() + digits.size()) {
                out.IsInteger = true;
                out.Number = static_cast<double>(out.Integer);
                return true;
            }
            // Past int64: a number all the same, as JavaScript reads it, but
            // no integer.
        }
        const std::string copy(digits);
        char* end = nullptr;
        out.Number = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size()) return false;
        // Outside int64's range (or infinite) the number is no integer; the
        // conversion itself would be undefined there.
        const bool fits = std::isfinite(out.Number) && std::fabs(out.Number) < 9.2e18;
        out.Integer = fits ? static_cast<int64_t>(out.Number) : 0;
        out.IsInteger = fits && out.Number == static_cast<double>(out.Integer);
        return true;
    }

    bool Hex4(uint32_t& cp) {
        if (pos_ + 4 > text_.size()) return false;
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool String(std::string& out) {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            // Plain runs at once.
            const size_t run = text_.find_first_of("\"\\", pos_);
            const size_t stop = run == std::string_view::npos ? text_.size() : run;
            for (size_t k = pos_; k < stop; ++k)
                if (static_cast<unsigned char>(text_[k]) < 0x20) {
                    pos_ = k;
                    return false;
                }
            out.append(text_.substr(pos_, stop - pos_));
            pos_ = stop;
            if (pos_ == text_.size()) return false;
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (pos_ == text_.size()) return false;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        uint32_t low = 0;
                        if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xD800 && cp < 0xE000) {
                        cp = 0xFFFD;  // a lone half of a pair
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    // A string checked and passed over, nothing kept.
    bool SkipString() {
        ++pos_;
        while (pos_ < text_.size()) {
            const size_t run = text_.find_first_of("\"\\", pos_);
            const size_t stop = run == std::string_view::npos ? text_.size() : run;
            for (size_t k = pos_; k < stop; ++k)
                if (static_cast<unsigned char>(text_[k]) < 0x20) {
                    pos_ = k;
                    return false;
                }
            pos_ = stop;
            if (pos_ == text_.size()) return false;
            if (text_[pos_++] == '"') return true;
            if (pos_ == text_.size()) return false;
            const char e = text_[pos_++];
            if (e == 'u') {
                uint32_t cp = 0;
                if (!Hex4(cp)) return false;
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

    // One value of any size checked without recursion or allocation beyond
    // the nesting it holds.
    bool Skip() {
        std::vector<char> open;  // '[' or '{' per level
        for (;;) {
            Space();
            if (pos_ == text_.size()) return false;
            const char c = text_[pos_];
            if (c == '[' || c == '{') {
                if (open.size() >= static_cast<size_t>(kDeepest)) return false;
                open.push_back(c);
                ++pos_;
                if (Take(c == '[' ? ']' : '}')) {
                    open.pop_back();
                } else {
                    if (c == '{') {
                        Space();
                        if (pos_ == text_.size() || text_[pos_] != '"' || !SkipString() ||
                            !Take(':'))
                            return false;
                    }
                    continue;  // the first element
                }
            } else if (c == '"') {
                if (!SkipString()) return false;
            } else if (Word("true") || Word("false") || Word("null")) {
            } else {
                std::string_view digits;
                bool fraction = false;
                if (!NumberSpan(digits, fraction)) return false;
            }
            // A value ended: close what ends with it, then the next element.
            for (;;) {
                if (open.empty()) return true;
                const char close = open.back() == '[' ? ']' : '}';
                if (Take(',')) {
                    if (open.back() == '{') {
                        Space();
                        if (pos_ == text_.size() || text_[pos_] != '"' || !SkipString() ||
                            !Take(':'))
                            return false;
                    }
                    break;
                }
                if (!Take(close)) return false;
                open.pop_back();
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
};

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// --- Which solves a filter takes ---------------------------------------------

// A puzzle and event as another timer names it.
struct EventOf {
    int Order = kOtherPuzzle;  // 2 to 5 for a cube of a page here
    bool Speed = false;        // the cube's speed event
};

// csTimer's scramble types (scramble.js): the speed events' own types, and
// the cube's other types (333ni, 333fm, 333oh, 444bld, r3ni, ...).
EventOf EventOfScrambleType(std::string_view type) {
    if (type.empty() || type == "333") return {3, true};
    if (type == "222so") return {2, true};
    if (type == "444wca") return {4, true};
    if (type == "555wca") return {5, true};
    if (type == "r3ni") return {3, false};  // multi-blindfolded 3x3x3
    if (type.starts_with("333")) return {3, false};
    if (type.starts_with("222")) return {2, false};
    if (type.starts_with("444")) return {4, false};
    if (type.starts_with("555")) return {5, false};
    return {};
}

// Twisty Timer's puzzle types (PuzzleUtils: "222" to "777", "mega", ...),
// and the event types csTimer's converter maps from it ("333bld", "333oh").
EventOf EventOfTwistyPuzzle(std::string_view puzzle) {
    if (puzzle == "222") return {2, true};
    if (puzzle == "333") return {3, true};
    if (puzzle == "444") return {4, true};
    if (puzzle == "555") return {5, true};
    if (puzzle.starts_with("333")) return {3, false};
    if (puzzle.starts_with("444")) return {4, false};
    if (puzzle.starts_with("555")) return {5, false};
    return {};
}

bool Takes(const ExchangeFilter& filter, const EventOf& e) {
    if (e.Order < 2 || e.Order > 5) return false;
    if (filter.Order != kUnstatedOrder && e.Order != filter.Order) return false;
    return e.Speed || filter.AllEvents;
}

bool SameCube(const ExchangeFilter& filter, const EventOf& e) {
    return e.Order >= 2 && e.Order <= 5 &&
           (filter.Order == kUnstatedOrder || e.Order == filter.Order);
}

// --- Times as the timers show them -------------------------------------------

// "12.34", "1:23.45", "1:02:03.45" (up to three decimals) to milliseconds.
std::optional<int64_t> ParseShownTime(std::string_view text) {
    // Each part held far below what the sum in milliseconds could overflow.
    constexpr int64_t kMaxPart = 1'000'000'000;
    int64_t total = 0;
    int parts = 0;
    for (;;) {
        const size_t colon = text.find(':');
        if (colon == std::string_view::npos) break;
        const auto v = WholeNumber(text.substr(0, colon));
        if (!v || *v < 0 || *v > kMaxPart || ++parts > 2 || (parts > 1 && *v >= 60))
            return std::nullopt;
        total = total * 60 + *v;
        text.remove_prefix(colon + 1);
    }
    const size_t dot = text.find('.');
    const auto seconds = WholeNumber(text.substr(0, dot));
    if (!seconds || *seconds < 0 || *seconds > kMaxPart || (parts > 0 && *seconds >= 60))
        return std::nullopt;
    int64_t ms = (total * 60 + *seconds) * 1000;
    if (dot != std::string_view::npos) {
        const std::string_view frac = text.substr(dot + 1);
        if (frac.empty() || frac.size() > 3) return std::nullopt;
        const auto f = WholeNumber(frac);
        if (!f || *f < 0 || frac.front() == '-' || frac.front() == '+') return std::nullopt;
        int64_t scaled = *f;
        for (size_t k = frac.size(); k < 3; ++k) scaled *= 10;
        ms += scaled;
    }
    return ms;
}

// --- csTimer's CSV -------------------------------------------------------------

// csTimer's csvField: quoted only with ';' or '\n' in it.
void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(";\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// csTimer splits its CSV at "\r\n" or "\n"; a lone '\r' is text.
bool AtRowEnd(std::string_view text, size_t i) {
    return i == text.size() || text[i] == '\n' ||
           (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

// The rows of csTimer's CSV as its writer made them. A field starting with a
// quote is a quoted one when its quote closes right before ';' or the row's
// end and the text inside holds what made the writer quote it (';' or a
// line break; or a quote or '\r', which an earlier writer of ours quoted);
// otherwise it is the plain text up to the next ';'.
class CsvRows {
  public:
    explicit CsvRows(std::string_view text) : text_(text) {}

    // The next row that is not blank; false at the end.
    bool Next(std::vector<std::string>& fields, int64_t& line) {
        for (;;) {
            if (pos_ >= text_.size()) return false;
            fields.clear();
            line = line_;
            for (;;) {
                std::string field;
                ReadField(field);
                fields.push_back(std::move(field));
                if (pos_ < text_.size() && text_[pos_] == ';') {
                    ++pos_;
                    continue;
                }
                break;
            }
            // The row's end.
            if (pos_ < text_.size()) {
                pos_ += text_[pos_] == '\r' ? 2 : 1;
                ++line_;
            }
            if (!(fields.size() == 1 && fields[0].empty())) return true;
        }
    }
    size_t Position() const { return pos_; }

  private:
    void ReadField(std::string& out) {
        if (pos_ < text_.size() && text_[pos_] == '"') {
            std::string inside;
            size_t j = pos_ + 1;
            int64_t breaks = 0;
            bool closed = false;
            while (j < text_.size()) {
                const char c = text_[j];
                if (c == '"') {
                    if (j + 1 < text_.size() && text_[j + 1] == '"') {
                        inside += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                if (c == '\n') ++breaks;
                inside += c;
                ++j;
            }
            if (closed && (AtRowEnd(text_, j + 1) || text_[j + 1] == ';') &&
                inside.find_first_of(";\n\r\"") != std::string::npos) {
                out = std::move(inside);
                pos_ = j + 1;
                line_ += breaks;
                return;
            }
        }
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ';' && !AtRowEnd(text_, pos_)) ++pos_;
        out.assign(text_.substr(start, pos_ - start));
    }

    std::string_view text_;
    size_t pos_ = 0;
    int64_t line_ = 1;
};

std::string_view WithoutBom(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return bytes;
}

// --- Twisty Timer's backup, as opencsv 3.7 reads it ----------------------------

// CSVReader(reader, ';', '"', strictQuotes = true): lines as
// BufferedReader.readLine gives them ("\n", "\r\n" or "\r" ends one), each
// parsed by CSVParser.parseLineMulti, a quoted line break continuing the
// record with "\n".
class OpenCsvRecords {
  public:
    explicit OpenCsvRecords(std::string_view text) : text_(text) {}

    // The next record; false at the end. A record left open by the file's
    // end loses its open field, as CSVReader.readNext gives it.
    bool Next(std::vector<std::string>& fields, int64_t& line) {
        fields.clear();
        bool any = false;
        line = line_ + 1;
        do {
            std::string_view l;
            if (!NextLine(l)) {
                pending_.reset();
                return any;
            }
            any = true;
            ParseLine(l, fields);
        } while (pending_);
        return true;
    }
    size_t Position() const { return pos_; }

  private:
    bool NextLine(std::string_view& l) {
        if (pos_ >= text_.size()) return false;
        size_t end = pos_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        l = text_.substr(pos_, end - pos_);
        pos_ = end;
        if (pos_ < text_.size()) {
            if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
        }
        ++line_;
        return true;
    }

    // CSVParser.parseLine(nextLine, multi = true) with separator ';', quote
    // '"', escape '\\', strictQuotes, ignoreQuotations off.
    void ParseLine(std::string_view l, std::vector<std::string>& tokens) {
        constexpr char kSeparator = ';', kQuote = '"', kEscape = '\\';
        std::string sb;
        bool inQuotes = false;
        if (pending_) {
            sb = std::move(*pending_);
            pending_.reset();
            inQuotes = true;
        }
        auto quoted = [&] { return inQuotes || inField_; };
        for (size_t i = 0; i < l.size(); ++i) {
            const char c = l[i];
            if (c == kEscape) {
                if (quoted() && i + 1 < l.size() && (l[i + 1] == kQuote || l[i + 1] == kEscape))
                    sb += l[++i];
            } else if (c == kQuote) {
                if (quoted() && i + 1 < l.size() && l[i + 1] == kQuote)
                    sb += l[++i];
                else
                    inQuotes = !inQuotes;  // strict quotes: no embedded-quote case
                inField_ = !inField_;
            } else if (c == kSeparator && !inQuotes) {
                tokens.push_back(std::move(sb));
                sb.clear();
                inField_ = false;
            } else if (inQuotes) {
                sb += c;
                inField_ = true;
            }
        }
        if (inQuotes) {
            sb += '\n';
            pending_ = std::move(sb);
        } else {
            inField_ = false;
            tokens.push_back(std::move(sb));
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int64_t line_ = 0;
    std::optional<std::string> pending_;
    bool inField_ = false;
};

// Java's Integer.parseInt / Long.parseLong: an optional sign, then digits.
std::optional<int64_t> JavaInteger(std::string_view text, int64_t low, int64_t high) {
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto v = WholeNumber(text);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

// The left-out groups, one per name, in the order they first came.
class LeftOutTally {
  public:
    void Add(const std::string& name, int64_t solves, bool sameCube) {
        const auto [it, fresh] = index_.try_emplace(name, groups_.size());
        if (fresh) groups_.push_back({name, 0, sameCube});
        groups_[it->second].Solves += solves;
    }
    std::vector<LeftOutGroup> Take() { return std::move(groups_); }

  private:
    std::map<std::string, size_t> index_;
    std::vector<LeftOutGroup> groups_;
};

}  // namespace

ExchangeFormat DetectFormat(std::string_view bytes) {
    if (bytes.starts_with("{\"session")) return ExchangeFormat::CsTimerJson;
    const std::string_view text = WithoutBom(bytes);
    if (text.starts_with("No.;Time;Comment;Scramble;Date")) return ExchangeFormat::CsTimerCsv;
    if (text.starts_with("Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment"))
        return ExchangeFormat::TwistyTimer;
    return ExchangeFormat::Unknown;
}

std::string CsTimerScrambleType(int order) {
    switch (order) {
        case 2:
            return "222so";
        case 4:
            return "444wca";
        case 5:
            return "555wca";
        default:
            return "333";
    }
}

std::string CsTimerTimeText(int64_t ms) {
    // kernel.pretty: Math.floor(time / 10), so the hundredths are cut.
    const int64_t cs = std::max<int64_t>(ms, 0) / 10;
    const int64_t hours = cs / 360000, minutes = cs / 6000 % 60, seconds = cs / 100 % 60;
    char buf[64];
    if (hours > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld.%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds),
                      static_cast<long long>(cs % 100));
    else if (minutes > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds), static_cast<long long>(cs % 100));
    else
        std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(seconds),
                      static_cast<long long>(cs % 100));
    return buf;
}

std::string WriteCsTimerJson(const std::vector<ExchangeSolve>& solves, int order,
                             const std::string& sessionName) {
    std::string out = "{\"session1\":[";
    bool first = true;
    for (const ExchangeSolve& s : solves) {
        if (!first) out += ',';
        first = false;
        const int64_t penalty = s.Dnf ? -1 : 2000 * s.PlusTwos;
        out += "[[" + std::to_string(penalty) + "," + std::to_string(s.RawMs) + "],";
        AppendJsonString(out, s.Scramble);
        out += ',';
        AppendJsonString(out, s.Comment);
        out += ',' + (s.Date ? std::to_string(*s.Date) : std::string("null")) + ']';
    }
    std::string sessionData = "{\"1\":{\"name\":";
    AppendJsonString(sessionData, sessionName);
    sessionData += ",\"opt\":{\"scrType\":\"" + CsTimerScrambleType(order) + "\"}}}";
    out += "],\"properties\":{\"sessionData\":";
    AppendJsonString(out, sessionData);
    out += ",\"sessionN\":1}}";
    return out;
}

namespace {

struct SessionInfo {
    std::string Name;
    std::string Type;  // the scramble type, "" when the data does not say
};

// tdconverter: mathlib.str2obj(mathlib.str2obj(data.properties).sessionData),
// each session's opt.scrType (or the older scr).
std::map<int64_t, SessionInfo> SessionData(const Json& props) {
    std::map<int64_t, SessionInfo> out;
    Json parsedProps;
    const Json* p = &props;
    if (const std::string* text = props.String()) {
        if (!JsonReader(*text).ReadDocument(parsedProps)) return out;
        p = &parsedProps;
    }
    const Json* data = p->Member("sessionData");
    if (!data) return out;
    Json parsedData;
    if (const std::string* text = data->String()) {
        if (!JsonReader(*text).ReadDocument(parsedData)) return out;
        data = &parsedData;
    }
    if (data->Type != Json::Kind::Object) return out;
    for (const auto& [key, value] : *data->Members) {
        if (!AllDigits(key)) continue;
        const auto n = WholeNumber(key);
        if (!n) continue;
        SessionInfo info;
        if (const Json* name = value.Member("name")) {
            if (const std::string* s = name->String())
                info.Name = *s;
            else if (name->Type == Json::Kind::Number && name->IsInteger)
                info.Name = std::to_string(name->Integer);
        }
        const Json* opt = value.Member("opt");
        const Json* type = opt ? opt->Member("scrType") : value.Member("scr");
        if (type && type->String()) info.Type = *type->String();
        out[*n] = std::move(info);
    }
    return out;
}

// A number of a solve's time: an integer, or null (0 to csTimer's Number()).
bool TimeNumber(const Json& v, int64_t& out) {
    if (v.Type == Json::Kind::Null) {
        out = 0;
        return true;
    }
    if (v.Type != Json::Kind::Number || !v.IsInteger) return false;
    out = v.Integer;
    return true;
}

// One csTimer solve: [[penalty, total, ...], scramble, comment, date, ...].
std::string SolveOf(const Json& item, int order, ExchangeSolve& s) {
    if (item.Type != Json::Kind::Array || item.Items->empty()) return "ソルブの形ではありません";
    const JsonArray& parts = *item.Items;
    const Json& time = parts[0];
    if (time.Type != Json::Kind::Array || time.Items->size() < 2) return "時間がありません";
    int64_t penalty = 0, total = 0;
    if (!TimeNumber((*time.Items)[0], penalty) || !TimeNumber((*time.Items)[1], total))
        return "時間が数ではありません";
    s.Order = order;
    s.RawMs = total;
    if (penalty == -1) {
        s.Dnf = true;
    } else if (penalty >= 0 && penalty % 2000 == 0) {
        s.PlusTwos = static_cast<int>(std::min<int64_t>(penalty / 2000, 99));
    } else {
        return "ペナルティ " + std::to_string(penalty) + " が読めません";
    }
    if (parts.size() > 1) {
        if (!parts[1].String()) return "スクランブルが文字列ではありません";
        s.Scramble = parts[1].Text;
    }
    if (parts.size() > 2 && parts[2].String()) s.Comment = parts[2].Text;
    if (parts.size() > 3 && parts[3].Type != Json::Kind::Null) {
        const Json& date = parts[3];
        if (date.Type != Json::Kind::Number || (!date.IsInteger && std::fabs(date.Number) < 1e15))
            return "日付が読めません";
        if (!date.IsInteger || !InDateRange(date.Integer))
            return "日付が範囲外です (1900 年から 9998 年まで)";
        // 0 is csTimer's "N/A" (mathlib.time2str(0)).
        if (date.Integer != 0) s.Date = date.Integer;
    }
    return CheckSolve(s);
}

struct JsonMember {
    std::string Key;
    size_t Start = 0, End = 0;  // the value's bytes
};

}  // namespace

ExchangeResult ReadCsTimerJson(std::string_view bytes, const ExchangeFilter& filter,
                               const ReadProgress& progress) {
    // Twice over the bytes: once to find the members, once to read the sessions taken.
    Ticker ticker(progress, bytes.size() * 2);
    auto badJson = [](size_t at) {
        return ExchangeError{std::to_string(at + 1) + "バイト目", "JSON として読めません"};
    };

    // The members of the top object, their values skimmed (csTimer writes the
    // session data after the sessions).
    std::vector<JsonMember> members;
    {
        JsonReader r(bytes);
        if (!r.Take('{')) return badJson(r.Position());
        if (!r.Take('}')) {
            do {
                JsonMember m;
                if (!r.ReadString(m.Key) || !r.Take(':')) return badJson(r.Position());
                r.Space();
                m.Start = r.Position();
                if (!r.SkipValue()) return badJson(r.Position());
                m.End = r.Position();
                members.push_back(std::move(m));
                if (!ticker.At(r.Position())) return Cancelled();
            } while (r.Take(','));
            if (!r.Take('}')) return badJson(r.Position());
        }
        if (!r.AtEnd()) return badJson(r.Position());
    }

    std::map<int64_t, SessionInfo> info;
    for (const JsonMember& m : members) {
        if (m.Key != "properties") continue;
        Json props;
        if (JsonReader(bytes.substr(m.Start, m.End - m.Start)).ReadDocument(props))
            info = SessionData(props);
    }

    std::vector<std::pair<int64_t, const JsonMember*>> sessions;
    for (const JsonMember& m : members) {
        const std::string_view key(m.Key);
        if (!key.starts_with("session") || !AllDigits(key.substr(7))) continue;
        if (const auto n = WholeNumber(key.substr(7))) sessions.emplace_back(*n, &m);
    }
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    ExchangeRead read;
    LeftOutTally leftOut;
    for (const auto& [number, member] : sessions) {
        const std::string& name = member->Key;
        const auto found = info.find(number);
        const SessionInfo session =
            found == info.end() ? SessionInfo{std::to_string(number), ""} : found->second;
        const EventOf event = EventOfScrambleType(session.Type);
        const bool taken = Takes(filter, event);

        // csTimer keeps some sessions as a JSON string of the list.
        std::string_view list = bytes.substr(member->Start, member->End - member->Start);
        std::string unquoted;
        if (list.starts_with('"')) {
            if (!JsonReader(list).ReadString(unquoted))
                return ExchangeError{name, "ソルブの一覧が読めません"};
            list = unquoted;
        }
        JsonReader r(list);
        const bool isList = r.Take('[');
        if (!taken) {
            int64_t count = 0;
            if (isList && !r.Take(']')) {
                do {
                    if (!r.SkipValue()) break;
                    ++count;
                } while (r.Take(','));
            }
            if (count > 0) {
                const std::string shown =
                    session.Name.empty() ? std::to_string(number) : session.Name;
                leftOut.Add(
                    "「" + shown + "」(" + (session.Type.empty() ? "333" : session.Type) + ")",
                    count, SameCube(filter, event));
            }
            continue;
        }
        if (!isList) {
            if (list.starts_with("null")) continue;  // an empty session
            return ExchangeError{name, "ソルブの一覧がありません"};
        }
        if (r.Take(']')) continue;
        int index = 0;
        do {
            ++index;
            const std::string row = name + " の " + std::to_string(index) + "件目";
            Json item;
            if (!r.ReadValue(item)) return ExchangeError{row, "ソルブが読めません"};
            ExchangeSolve s;
            if (std::string why = SolveOf(item, event.Order, s); !why.empty())
                return ExchangeError{row, why};
            read.Solves.push_back(std::move(s));
            const size_t within = std::min(r.Position(), member->End - member->Start);
            if (!ticker.At(bytes.size() + member->Start + within)) return Cancelled();
        } while (r.Take(','));
        if (!r.Take(']')) return ExchangeError{name, "ソルブの一覧が読めません"};
    }
    read.LeftOut = leftOut.Take();
    return read;
}

std::string WriteCsTimerCsv(const std::vector<ExchangeSolve>& solves) {
    // stats.js exportCSV: one phase, so one P column holding the raw time.
    std::string out = "No.;Time;Comment;Scramble;Date;P.1";
    int number = 0;
    for (const ExchangeSolve& s : solves) {
        // pretty(time, true): DNF(raw), the time with its penalty and one
        // '+', or the time.
        const std::string time = s.Dnf ? "DNF(" + CsTimerTimeText(s.RawMs) + ")"
                                 : s.PlusTwos > 0
                                     ? CsTimerTimeText(s.RawMs + 2000 * s.PlusTwos) + "+"
                                     : CsTimerTimeText(s.RawMs);
        out += "\r\n" + std::to_string(++number) + ';';
        AppendCsvField(out, time);
        out += ';';
        AppendCsvField(out, s.Comment);
        out += ';';
        AppendCsvField(out, s.Scramble);
        out += ';';
        // mathlib.time2str: "N/A" for no date.
        AppendCsvField(out, s.Date && *s.Date != 0 ? FormatLocalDateTime(*s.Date) : "N/A");
        out += ';';
        AppendCsvField(out, CsTimerTimeText(s.RawMs));
    }
    return out;
}

namespace {

// A row of csTimer's CSV to a solve: the penalty from Time, the time as Time
// shows it; the phases tell how many +2 a '+' stands for.
std::string CsvSolveOf(const std::vector<std::string>& fields, ExchangeSolve& s) {
    const std::string& shown = fields[1];
    std::string_view time = shown;
    const std::string unreadable = "時間 \"" + shown + "\" が読めません";
    // The sum of the phases, when every one there reads.
    std::optional<int64_t> phases;
    for (size_t j = 5; j < fields.size(); ++j) {
        if (fields[j].empty()) continue;
        const auto ms = ParseShownTime(fields[j]);
        if (!ms) {
            phases.reset();
            break;
        }
        phases = phases.value_or(0) + *ms;
    }
    if (time.starts_with("DNF")) {
        s.Dnf = true;
        time.remove_prefix(3);
        if (time.empty()) {
            s.RawMs = phases.value_or(0);
        } else {
            if (time.front() != '(' || time.back() != ')') return unreadable;
            const auto ms = ParseShownTime(time.substr(1, time.size() - 2));
            if (!ms) return unreadable;
            s.RawMs = *ms;
        }
        return {};
    }
    int plus = 0;
    while (!time.empty() && time.back() == '+') {
        ++plus;
        time.remove_suffix(1);
    }
    const auto ms = ParseShownTime(time);
    if (!ms) return unreadable;
    if (plus == 1 && phases && *ms > *phases) {
        // csTimer writes one '+' for any penalty; the phases hold the raw time.
        plus = static_cast<int>(std::max<int64_t>(1, (*ms - *phases + 1000) / 2000));
    }
    if (*ms < 2000 * plus) return unreadable;
    s.PlusTwos = plus;
    s.RawMs = *ms - 2000 * plus;
    return {};
}

}  // namespace

ExchangeResult ReadCsTimerCsv(std::string_view bytes, const ExchangeFilter&,
                              const ReadProgress& progress) {
    const std::string_view text = WithoutBom(bytes);
    Ticker ticker(progress, text.size());
    CsvRows rows(text);
    std::vector<std::string> fields;
    int64_t line = 0;
    if (!rows.Next(fields, line) || fields.size() < 5 || fields[0] != "No." ||
        fields[1] != "Time" || fields[3] != "Scramble" || fields[4] != "Date")
        return ExchangeError{RowName(1), "csTimer の CSV の見出しではありません"};
    ExchangeRead read;
    while (rows.Next(fields, line)) {
        const std::string name = RowName(line);
        if (fields.size() < 5) return ExchangeError{name, "列が足りません"};
        ExchangeSolve s;
        s.Order = kUnstatedOrder;
        if (std::string why = CsvSolveOf(fields, s); !why.empty()) return ExchangeError{name, why};
        s.Comment = fields[2];
        s.Scramble = fields[3];
        if (!fields[4].empty() && fields[4] != "N/A") {
            s.Date = ParseLocalDateTime(fields[4]);
            if (!s.Date) return ExchangeError{name, "日付 \"" + fields[4] + "\" が読めません"};
        }
        if (std::string why = CheckSolve(s); !why.empty()) return ExchangeError{name, why};
        read.Solves.push_back(std::move(s));
        if (!ticker.At(rows.Position())) return Cancelled();
    }
    return read;
}

ExchangeResult ReadTwistyTimer(std::string_view bytes, const ExchangeFilter& filter,
                               const ReadProgress& progress) {
    const std::string_view text = WithoutBom(bytes);
    const size_t eol = text.find_first_of("\r\n");
    const std::string_view header = text.substr(0, eol);
    if (header != "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment")
        return ExchangeError{RowName(1), "Twisty Timer のバックアップの見出しではありません"};
    Ticker ticker(progress, text.size());
    OpenCsvRecords records(text);
    std::vector<std::string> fields;
    int64_t line = 0;
    records.Next(fields, line);  // the header, thrown away as Twisty Timer does
    ExchangeRead read;
    LeftOutTally leftOut;
    while (records.Next(fields, line)) {
        if (!ticker.At(records.Position())) return Cancelled();
        // A blank line; or a quote left open by the file's end, whose record
        // loses its open field and may keep none.
        if (fields.empty() || (fields.size() == 1 && fields[0].empty())) continue;
        const std::string name = RowName(line);
        const EventOf event = EventOfTwistyPuzzle(fields[0]);
        if (!Takes(filter, event)) {
            const std::string category = fields.size() > 1 ? " / " + fields[1] : "";
            leftOut.Add("「" + fields[0] + category + "」", 1, SameCube(filter, event));
            continue;
        }
        if (fields.size() < 7) return ExchangeError{name, "列が足りません"};
        constexpr int64_t kIntMax = 2147483647, kIntMin = -kIntMax - 1;
        const auto time = JavaInteger(fields[2], kIntMin, kIntMax);
        const auto date = JavaInteger(fields[3], INT64_MIN, INT64_MAX);
        const auto penalty = JavaInteger(fields[5], kIntMin, kIntMax);
        if (!time) return ExchangeError{name, "時間 \"" + fields[2] + "\" が読めません"};
        if (!date) return ExchangeError{name, "日付 \"" + fields[3] + "\" が読めません"};
        if (penalty == 10) continue;  // PENALTY_HIDETIME: a category's placeholder
        if (!penalty || *penalty < 0 || *penalty > 2)
            return ExchangeError{name, "ペナルティ \"" + fields[5] + "\" が読めません"};
        ExchangeSolve s;
        s.Order = event.Order;
        s.RawMs = *time;
        if (*penalty == 1) {
            // The time already holds the two seconds (PuzzleUtils.applyPenalty).
            if (s.RawMs <= 2000) return ExchangeError{name, "+2 の時間が 2 秒以下です"};
            s.PlusTwos = 1;
            s.RawMs -= 2000;
        }
        s.Dnf = *penalty == 2;
        // Milliseconds to seconds, downwards also before 1970.
        const int64_t seconds = *date / 1000 - (*date % 1000 < 0 ? 1 : 0);
        if (*date != 0) s.Date = seconds;
        s.Scramble = fields[4];
        s.Comment = fields[6];
        if (std::string why = CheckSolve(s); !why.empty()) return ExchangeError{name, why};
        read.Solves.push_back(std::move(s));
    }
    read.LeftOut = leftOut.Take();
    return read;
}

ExchangeResult ReadExchangeFile(std::string_view bytes, const ExchangeFilter& filter,
                                const ReadProgress& progress) {
    switch (DetectFormat(bytes)) {
        case ExchangeFormat::CsTimerJson:
            return ReadCsTimerJson(bytes, filter, progress);
        case ExchangeFormat::CsTimerCsv:
            return ReadCsTimerCsv(bytes, filter, progress);
        case ExchangeFormat::TwistyTimer:
            return ReadTwistyTimer(bytes, filter, progress);
        case ExchangeFormat::Unknown:
            break;
    }
    return ExchangeError{RowName(1),
                         "csTimer のバックアップ、csTimer の CSV、Twisty Timer のバックアップの"
                         "どれでもありません"};
}

std::string FormatLocalDateTime(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::optional<int64_t> ParseLocalDateTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::string copy(text);
    int used = 0;
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) !=
            6 ||
        used != static_cast<int>(copy.size()) || copy.size() != 19)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(t);
}

}  // namespace murvo
