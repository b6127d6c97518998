#include "cube/Notation.h"

#include <array>

#include "cube/Turns.h"

namespace murvo {
namespace {

struct SliceExpansion {
    std::string_view token, order3, order5;
};

constexpr std::array<SliceExpansion, 9> kSlices = {{
    {"M", "L' R ", "Lw' Rw "},
    {"M'", "L R' ", "Lw Rw' "},
    {"M2", "L2 R2 ", "Lw2 Rw2 "},
    {"E", "U D' ", "Uw Dw' "},
    {"E'", "U' D ", "Uw' Dw "},
    {"E2", "U2 D2 ", "Uw2 Dw2 "},
    {"S", "F' B ", "Fw' Bw "},
    {"S'", "F B' ", "Fw Bw' "},
    {"S2", "F2 B2 ", "Fw2 Bw2 "},
}};

const SliceExpansion* FindSlice(std::string_view token) {
    for (const auto& s : kSlices)
        if (s.token == token) return &s;
    return nullptr;
}

std::string_view FirstToken(std::string_view t) { return t.substr(0, t.find(' ')); }

// Drops the first token and the space after it.
std::string_view AfterFirstToken(std::string_view t) {
    const size_t space = t.find(' ');
    return space == std::string_view::npos ? std::string_view{} : t.substr(space + 1);
}

// Step of the parser: rewrites the front of `t` when its first token is a
// slice (expanded into two outer or wide turns) or a double (split into two
// copies), and returns the token to turn, now first in `t`.
std::string ExpandFront(int order, std::string& t, SliceRule slices) {
    std::string token(FirstToken(t));
    if (slices == SliceRule::Expand && (order == 3 || order == 5)) {
        if (const SliceExpansion* s = FindSlice(token)) {
            t = std::string(order == 3 ? s->order3 : s->order5) + std::string(AfterFirstToken(t));
            token = FirstToken(t);
        }
    }
    const size_t two = token.find('2');
    if (two == std::string::npos) return token;
    const std::string rest(AfterFirstToken(t));
    // A token starting with "2" would split into itself for ever: drop it.
    if (two == 0) {
        t = " " + rest;
        return "";
    }
    token = order <= 3 ? token.substr(0, 1) : token.substr(0, two);
    t = token + " " + token + " " + rest;
    return token;
}

}  // namespace

std::string_view TrimmedText(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
}

std::vector<std::string> ScrambleTurns(int order, std::string_view text, SliceRule slices) {
    std::string t(TrimmedText(text));
    if (!t.ends_with(" :")) t += " :";
    std::vector<std::string> turns;
    while (t.size() > 1) {
        const std::string token = ExpandFront(order, t, slices);
        if (IsTurnToken(order, token)) turns.push_back(token);
        t = std::string(AfterFirstToken(t));
    }
    return turns;
}

void ApplyScramble(FaceletState& state, std::string_view text, SliceRule slices) {
    for (const std::string& turn : ScrambleTurns(state.Order(), text, slices))
        ApplyTurn(state, turn);
}

}  // namespace murvo
