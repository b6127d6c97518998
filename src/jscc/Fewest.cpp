#include "jscc/Fewest.h"

#include <vector>

#include "cube/Notation.h"
#include "jscc/Contest.h"
#include "jscc/FewestJudge.h"

namespace murvo {

namespace {

// The trimmed solution split before its last move.
struct HeadAndLast {
    std::string_view head;  // up to and including the last space
    std::string_view last;
};

HeadAndLast SplitLast(std::string_view solution) {
    const std::string_view s = TrimmedText(solution);
    const std::size_t space = s.find_last_of(' ');
    if (space == std::string_view::npos) return {{}, s};
    return {s.substr(0, space + 1), s.substr(space + 1)};
}

std::string ButtonName(char face, bool inverse) {
    return std::string("SBtn91") + face + (inverse ? "d" : "");
}

}  // namespace

std::string PressFewestMove(std::string_view solution, std::string_view move) {
    if (solution.find(' ') == std::string_view::npos) return std::string(move) + ' ';
    const auto [head, last] = SplitLast(solution);
    std::string out(head);
    if (last == move) {
        out += move.substr(0, 1);
        out += "2 ";
    } else {
        out += last;
        out += ' ';
        out += move;
        out += ' ';
    }
    return out;
}

FewestUndo UndoFewestMove(std::string_view solution) {
    const auto [head, last] = SplitLast(solution);
    if (last.empty()) return {};
    // A half turn is its own inverse.
    std::string inverse(last);
    if (inverse.find('2') == std::string::npos) {
        if (inverse.ends_with('\''))
            inverse.pop_back();
        else
            inverse += '\'';
    }
    return {std::string(head), inverse};
}

FewestButtons FewestButtonRules(std::string_view solution) {
    FewestButtons b;
    for (const char* f = kFewestFaces; *f; ++f) {
        b.moves[ButtonName(*f, false)] = true;
        b.moves[ButtonName(*f, true)] = true;
    }
    if (TrimmedText(solution).empty()) return b;
    b.save = b.undo = b.clear = true;
    const std::string_view last = SplitLast(solution).last;
    const char face = last.front();
    if (std::string_view(kFewestFaces).find(face) == std::string_view::npos) return b;
    const bool half = last.find('2') != std::string_view::npos && !last.ends_with('\'');
    const bool prime = last.ends_with('\'');
    if (half || prime) b.moves[ButtonName(face, false)] = false;
    if (half || !prime) b.moves[ButtonName(face, true)] = false;
    return b;
}

int SolutionMoveCount(std::string_view solution) {
    int count = 0;
    bool inToken = false;
    for (char c : solution) {
        const bool sep = static_cast<unsigned char>(c) <= 32;
        if (!sep && !inToken) ++count;
        inToken = !sep;
    }
    return count;
}

FaceletState FewestNet(std::string_view scramble, std::string_view solution) {
    FaceletState net(3);
    TurnWithoutSlices(net, scramble);
    TurnWithoutSlices(net, solution);
    return net;
}

bool SolutionSolves(std::string_view scramble, std::string_view solution) {
    return JudgeFewest(scramble, solution).solves;
}

}  // namespace murvo
