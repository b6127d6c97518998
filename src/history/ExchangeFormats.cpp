#include "history/ExchangeFormats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

std::string RowName(int line) { return std::to_string(line) + "行目"; }

// --- A small JSON reader: enough for csTimer's backups -------------------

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
};

class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The whole text as one value; false on anything else.
    bool ReadDocument(Json& out) {
        if (!Value(out, 0)) return false;
        Space();
        return pos_ == text_.size();
    }
    size_t Position() const { return pos_; }

  private:
    static constexpr int kDeepest = 64;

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

    bool Number(Json& out) {
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        bool fraction = false;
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
        const std::string_view digits = text_.substr(start, pos_ - start);
        if (digits.empty() || digits == "-") return false;
        out.Type = Json::Kind::Number;
        if (!fraction) {
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), out.Integer);
            if (ec != std::errc{} || end != digits.data() + digits.size()) return false;
            out.IsInteger = true;
            out.Number = static_cast<double>(out.Integer);
            return true;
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
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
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

int OrderOfScrambleType(std::string_view type) {
    if (type.empty() || type.starts_with("333")) return 3;
    if (type.starts_with("222")) return 2;
    if (type.starts_with("444")) return 4;
    if (type.starts_with("555")) return 5;
    return kOtherPuzzle;
}

// --- Delimited text -------------------------------------------------------

struct Row {
    int Line = 0;  // where the row starts, from 1
    std::vector<std::string> Fields;
};

// Splits text into rows of fields; quotes may hold the separator, doubled
// quotes and line breaks. Blank lines are dropped. False (with the line) when a
// quote is never closed or text follows a closing quote.
bool SplitRows(std::string_view text, char separator, std::vector<Row>& rows, int& badLine) {
    size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        Row row;
        row.Line = line;
        std::string field;
        bool endOfRow = false;
        while (!endOfRow) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i == text.size()) {
                        badLine = row.Line;
                        return false;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++line;
                    field += c;
                }
                if (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n') {
                    badLine = line;
                    return false;
                }
            } else {
                while (i < text.size() && text[i] != separator && text[i] != '\r' &&
                       text[i] != '\n')
                    field += text[i++];
            }
            row.Fields.push_back(field);
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            if (i < text.size() && text[i] == '\r') ++i;
            if (i < text.size() && text[i] == '\n') ++i;
            ++line;
            endOfRow = true;
        }
        if (!(row.Fields.size() == 1 && row.Fields[0].empty())) rows.push_back(std::move(row));
    }
    return true;
}

std::string_view WithoutBom(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return bytes;
}

std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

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

int64_t RoundToHundredths(int64_t ms) { return (ms + 5) / 10 * 10; }

// csTimer's way of showing a time: 12.34, 1:23.45, 1:02:03.45.
std::string ShowTime(int64_t ms) {
    const int64_t cs = RoundToHundredths(ms) / 10;
    const int64_t hours = cs / 360000, minutes = cs / 6000 % 60, seconds = cs / 100 % 60;
    char buf[48];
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

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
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

// The checks every reader shares; empty when the solve is sound.
std::string CheckSolve(const ExchangeSolve& s) {
    if (s.RawMs < 0 || s.RawMs >= kLongestMs) return "時間が範囲外です";
    if (!s.Dnf && s.RawMs == 0) return "時間が 0 です";
    if (s.PlusTwos < 0 || s.PlusTwos > kMostPlusTwos) return "ペナルティが読めません";
    if (s.Scramble.find_first_of("\r\n") != std::string::npos)
        return "スクランブルに改行があります";
    return {};
}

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
        out += ',' + std::to_string(s.Date.value_or(0)) + ']';
    }
    std::string sessionData = "{\"1\":{\"name\":";
    AppendJsonString(sessionData, sessionName);
    sessionData += ",\"opt\":{\"scrType\":\"" + CsTimerScrambleType(order) + "\"}}}";
    out += "],\"properties\":{\"sessionData\":";
    AppendJsonString(out, sessionData);
    out += ",\"sessionN\":1}}";
    return out;
}

ExchangeResult ReadCsTimerJson(std::string_view bytes) {
    Json doc;
    JsonReader reader(bytes);
    if (!reader.ReadDocument(doc) || doc.Type != Json::Kind::Object)
        return ExchangeError{std::to_string(reader.Position() + 1) + "バイト目",
                             "JSON として読めません"};

    // The scramble type of every session, from the session data when there is one.
    std::map<std::string, int> orders;
    if (const Json* props = doc.Member("properties")) {
        if (const Json* data = props->Member("sessionData");
            data && data->Type == Json::Kind::String) {
            Json sessions;
            if (JsonReader(data->Text).ReadDocument(sessions) &&
                sessions.Type == Json::Kind::Object) {
                for (const auto& [key, value] : *sessions.Members) {
                    const Json* opt = value.Member("opt");
                    const Json* type = opt ? opt->Member("scrType") : nullptr;
                    orders["session" + key] = OrderOfScrambleType(
                        type && type->Type == Json::Kind::String ? std::string_view(type->Text)
                                                                 : std::string_view());
                }
            }
        }
    }

    std::vector<std::pair<int64_t, const std::pair<std::string, Json>*>> sessions;
    for (const auto& member : *doc.Members) {
        if (!member.first.starts_with("session")) continue;
        const auto n = WholeNumber(std::string_view(member.first).substr(7));
        if (!n) continue;
        sessions.emplace_back(*n, &member);
    }
    std::sort(sessions.begin(), sessions.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<ExchangeSolve> solves;
    for (const auto& [number, member] : sessions) {
        const std::string& name = member->first;
        const Json& list = member->second;
        // csTimer keeps some sessions as a JSON string of the list.
        Json parsed;
        const Json* items = &list;
        if (list.Type == Json::Kind::String) {
            if (!JsonReader(list.Text).ReadDocument(parsed))
                return ExchangeError{name, "ソルブの一覧が読めません"};
            items = &parsed;
        }
        if (items->Type != Json::Kind::Array)
            return ExchangeError{name, "ソルブの一覧がありません"};
        const auto found = orders.find(name);
        const int order = found == orders.end() ? 3 : found->second;
        int index = 0;
        for (const Json& item : *items->Items) {
            ++index;
            const std::string row = name + " の " + std::to_string(index) + "件目";
            if (item.Type != Json::Kind::Array || item.Items->empty())
                return ExchangeError{row, "ソルブの形ではありません"};
            const JsonArray& parts = *item.Items;
            const Json& time = parts[0];
            if (time.Type != Json::Kind::Array || time.Items->size() < 2)
                return ExchangeError{row, "時間がありません"};
            const Json& penalty = (*time.Items)[0];
            const Json& raw = (*time.Items)[time.Items->size() - 1];
            if (penalty.Type != Json::Kind::Number || !penalty.IsInteger ||
                raw.Type != Json::Kind::Number || !raw.IsInteger)
                return ExchangeError{row, "時間が数ではありません"};
            ExchangeSolve s;
            s.Order = order;
            s.RawMs = raw.Integer;
            if (penalty.Integer == -1) {
                s.Dnf = true;
            } else if (penalty.Integer >= 0 && penalty.Integer % 2000 == 0) {
                s.PlusTwos = static_cast<int>(std::min<int64_t>(penalty.Integer / 2000, 99));
            } else {
                return ExchangeError{
                    row, "ペナルティ " + std::to_string(penalty.Integer) + " が読めません"};
            }
            if (parts.size() > 1) {
                if (parts[1].Type != Json::Kind::String)
                    return ExchangeError{row, "スクランブルが文字列ではありません"};
                s.Scramble = parts[1].Text;
            }
            if (parts.size() > 2 && parts[2].Type == Json::Kind::String) s.Comment = parts[2].Text;
            if (parts.size() > 3) {
                if (parts[3].Type != Json::Kind::Number || !parts[3].IsInteger ||
                    parts[3].Integer < 0)
                    return ExchangeError{row, "日付が読めません"};
                if (parts[3].Integer > 0) s.Date = parts[3].Integer;
            }
            if (std::string why = CheckSolve(s); !why.empty()) return ExchangeError{row, why};
            solves.push_back(std::move(s));
        }
    }
    return solves;
}

std::string WriteCsTimerCsv(const std::vector<ExchangeSolve>& solves) {
    std::string out = "No.;Time;Comment;Scramble;Date;P.1";
    int number = 0;
    for (const ExchangeSolve& s : solves) {
        std::string time;
        if (s.Dnf) {
            time = s.RawMs > 0 ? "DNF(" + ShowTime(s.RawMs) + ")" : "DNF";
        } else {
            time = ShowTime(s.RawMs + 2000 * s.PlusTwos) + std::string(s.PlusTwos, '+');
        }
        out += "\r\n" + std::to_string(++number) + ';' + time + ';';
        AppendCsvField(out, s.Comment);
        out += ';';
        AppendCsvField(out, s.Scramble);
        out += ';';
        if (s.Date) out += FormatLocalDateTime(*s.Date);
        out += ';' + time;
    }
    out += "\r\n";
    return out;
}

ExchangeResult ReadCsTimerCsv(std::string_view bytes) {
    std::vector<Row> rows;
    int badLine = 0;
    if (!SplitRows(WithoutBom(bytes), ';', rows, badLine))
        return ExchangeError{RowName(badLine), "引用符が閉じていません"};
    if (rows.empty() || rows[0].Fields.size() < 5 || rows[0].Fields[0] != "No." ||
        rows[0].Fields[1] != "Time" || rows[0].Fields[3] != "Scramble" ||
        rows[0].Fields[4] != "Date")
        return ExchangeError{RowName(1), "csTimer の CSV の見出しではありません"};
    std::vector<ExchangeSolve> solves;
    for (size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const std::string name = RowName(row.Line);
        if (row.Fields.size() < 5) return ExchangeError{name, "列が足りません"};
        ExchangeSolve s;
        s.Order = kUnstatedOrder;
        std::string_view time = row.Fields[1];
        if (time.starts_with("DNF")) {
            s.Dnf = true;
            time.remove_prefix(3);
            if (!time.empty()) {
                if (time.front() != '(' || time.back() != ')')
                    return ExchangeError{name, "時間 \"" + row.Fields[1] + "\" が読めません"};
                const auto ms = ParseShownTime(time.substr(1, time.size() - 2));
                if (!ms) return ExchangeError{name, "時間 \"" + row.Fields[1] + "\" が読めません"};
                s.RawMs = *ms;
            }
        } else {
            while (!time.empty() && time.back() == '+') {
                ++s.PlusTwos;
                time.remove_suffix(1);
            }
            const auto ms = ParseShownTime(time);
            if (!ms || *ms < 2000 * s.PlusTwos)
                return ExchangeError{name, "時間 \"" + row.Fields[1] + "\" が読めません"};
            s.RawMs = *ms - 2000 * s.PlusTwos;
        }
        s.Comment = row.Fields[2];
        s.Scramble = row.Fields[3];
        if (!row.Fields[4].empty()) {
            s.Date = ParseLocalDateTime(row.Fields[4]);
            if (!s.Date) return ExchangeError{name, "日付 \"" + row.Fields[4] + "\" が読めません"};
        }
        if (std::string why = CheckSolve(s); !why.empty()) return ExchangeError{name, why};
        solves.push_back(std::move(s));
    }
    return solves;
}

ExchangeResult ReadTwistyTimer(std::string_view bytes) {
    const std::string_view text = WithoutBom(bytes);
    const size_t eol = text.find('\n');
    std::string_view header = text.substr(0, eol);
    if (header.ends_with('\r')) header.remove_suffix(1);
    if (header != "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment")
        return ExchangeError{RowName(1), "Twisty Timer のバックアップの見出しではありません"};
    std::vector<Row> rows;
    int badLine = 0;
    const std::string_view body = eol == std::string_view::npos ? "" : text.substr(eol + 1);
    if (!SplitRows(body, ';', rows, badLine))
        return ExchangeError{RowName(badLine + 1), "引用符が閉じていません"};
    std::vector<ExchangeSolve> solves;
    for (const Row& row : rows) {
        const std::string name = RowName(row.Line + 1);
        if (row.Fields.size() < 6) return ExchangeError{name, "列が足りません"};
        ExchangeSolve s;
        const std::string& puzzle = row.Fields[0];
        s.Order = puzzle == "222"   ? 2
                  : puzzle == "333" ? 3
                  : puzzle == "444" ? 4
                  : puzzle == "555" ? 5
                                    : kOtherPuzzle;
        const auto time = WholeNumber(row.Fields[2]);
        const auto date = WholeNumber(row.Fields[3]);
        const auto penalty = WholeNumber(row.Fields[5]);
        if (!time) return ExchangeError{name, "時間 \"" + row.Fields[2] + "\" が読めません"};
        if (!date || *date < 0)
            return ExchangeError{name, "日付 \"" + row.Fields[3] + "\" が読めません"};
        if (!penalty || *penalty < 0 || *penalty > 2)
            return ExchangeError{name, "ペナルティ \"" + row.Fields[5] + "\" が読めません"};
        s.RawMs = *time;
        if (*penalty == 1) {
            // The time already holds the two seconds.
            if (s.RawMs <= 2000) return ExchangeError{name, "+2 の時間が 2 秒以下です"};
            s.PlusTwos = 1;
            s.RawMs -= 2000;
        }
        s.Dnf = *penalty == 2;
        if (*date > 0) s.Date = *date / 1000;
        s.Scramble = row.Fields[4];
        if (row.Fields.size() > 6) s.Comment = row.Fields[6];
        if (std::string why = CheckSolve(s); !why.empty()) return ExchangeError{name, why};
        solves.push_back(std::move(s));
    }
    return solves;
}

ExchangeResult ReadExchangeFile(std::string_view bytes) {
    switch (DetectFormat(bytes)) {
        case ExchangeFormat::CsTimerJson:
            return ReadCsTimerJson(bytes);
        case ExchangeFormat::CsTimerCsv:
            return ReadCsTimerCsv(bytes);
        case ExchangeFormat::TwistyTimer:
            return ReadTwistyTimer(bytes);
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
