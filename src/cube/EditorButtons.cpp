#include "cube/EditorButtons.h"

#include <array>

#include "cube/EditorText.h"

namespace murvo {
namespace {

constexpr std::array<char, 6> kColumnFaces = {'U', 'D', 'L', 'R', 'F', 'B'};
constexpr std::array<int, 6> kColumnLeft = {6, 30, 58, 82, 110, 134};

std::string PageInfix(int order) {
    const std::string n = std::to_string(order);
    return n + "x" + n;
}

// Tops of the plain, wide, prime and wide-prime rows (-1: no such row).
std::array<int, 4> RowTops(int order) {
    if (order >= 4) return {3, 19, 36, 52};
    return {4, -1, 29, -1};
}

void DisableMove(EditorState& s, const std::string& name) {
    const auto it = s.moves.find(name);
    if (it != s.moves.end()) it->second = false;
}

// After the last move, its inverse (or both quarter turns after a double)
// would only undo it.
void DisableAfterLastToken(EditorState& s, std::string_view token) {
    const std::string prefix = EditorPrefix(s.order);
    const size_t prime = token.find('\''), two = token.find('2');
    if (prime == std::string_view::npos && two == std::string_view::npos) {
        DisableMove(s, prefix + std::string(token) + "d");
    } else if (prime == std::string_view::npos) {
        const std::string x(token.substr(0, two));
        DisableMove(s, prefix + x);
        DisableMove(s, prefix + x + "d");
    } else {
        DisableMove(s, prefix + std::string(token.substr(0, prime)));
    }
}

}  // namespace

std::string EditorPrefix(int order) { return order == 3 ? "SBtn" : "SBtn" + std::to_string(order); }

std::string MoveButtonName(int order, std::string_view move) {
    std::string name = EditorPrefix(order);
    for (char c : move) name += c == '\'' ? 'd' : c;
    return name;
}

std::vector<EditorButton> EditorButtons(int order) {
    std::vector<EditorButton> buttons;
    const auto tops = RowTops(order);
    for (int row = 0; row < 4; ++row) {
        if (tops[row] < 0) continue;
        const std::string suffix = std::string(row % 2 ? "w" : "") + (row >= 2 ? "'" : "");
        for (size_t col = 0; col < kColumnFaces.size(); ++col) {
            const std::string move = kColumnFaces[col] + suffix;
            buttons.push_back(
                {MoveButtonName(order, move), move, move, kColumnLeft[col], tops[row], 24, 24});
        }
    }
    const std::string prefix = EditorPrefix(order);
    buttons.push_back({prefix + "Undo", "Undo", "アンドゥ", 6, 75, 35, 24});
    buttons.push_back({prefix + "Clear", "Clear", "ｽｸﾗﾝﾌﾞﾙｸﾘｱ", 123, order == 3 ? 77 : 75, 35, 24});
    return buttons;
}

bool EditorState::Enabled(std::string_view name) const {
    const std::string prefix = EditorPrefix(order), infix = PageInfix(order);
    if (name == prefix + "Undo") return undo;
    if (name == prefix + "Clear") return clear;
    if (name == "Action10" || name == "Action13" || name == "BtnSam" + infix ||
        name == "BtnScr" + infix)
        return scrambleActions;
    const auto it = moves.find(std::string(name));
    return it != moves.end() && it->second;
}

EditorState ChangeRules(std::string_view text, int order) {
    EditorState s;
    s.order = order;
    for (const EditorButton& b : EditorButtons(order))
        if (b.caption != "Undo" && b.caption != "Clear") s.moves[b.name] = true;
    if (text.empty()) {
        s.cleared = true;
        return s;
    }
    if (order != 2 && text.find_first_of("MES") != std::string_view::npos) {
        for (auto& [name, enabled] : s.moves) enabled = false;
        s.clear = true;
        return s;
    }
    s.scrambleActions = s.undo = s.clear = true;
    DisableAfterLastToken(s, LastToken(text));
    return s;
}

}  // namespace murvo
