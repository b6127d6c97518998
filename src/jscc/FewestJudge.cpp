#include "jscc/FewestJudge.h"

#include <optional>

#include "cube/Turns.h"
#include "model/FaceletState.h"

namespace murvo {
namespace {

std::optional<FewestMove> ParseMove(std::string_view token) {
    if (token.empty()) return std::nullopt;
    const char letter = token[0];
    std::string_view rest = token.substr(1);
    std::optional<FewestMove> move;
    const bool lower = letter >= 'a' && letter <= 'z';
    if (const auto face = FaceFromLetter(lower ? static_cast<char>(letter - 'a' + 'A') : letter)) {
        const bool wide = lower || rest.starts_with('w');
        if (wide && !lower) rest.remove_prefix(1);
        move = wide ? FewestMove{FewestMoveKind::Wide, *face, 1, 2, 1}
                    : FewestMove{FewestMoveKind::Face, *face, 1, 1, 1};
    } else {
        switch (letter) {
            case 'M':
                move = FewestMove{FewestMoveKind::Slice, Face::L, 2, 2, 1};
                break;
            case 'E':
                move = FewestMove{FewestMoveKind::Slice, Face::D, 2, 2, 1};
                break;
            case 'S':
                move = FewestMove{FewestMoveKind::Slice, Face::F, 2, 2, 1};
                break;
            case 'x':
                move = FewestMove{FewestMoveKind::Rotation, Face::R, 1, 3, 1};
                break;
            case 'y':
                move = FewestMove{FewestMoveKind::Rotation, Face::U, 1, 3, 1};
                break;
            case 'z':
                move = FewestMove{FewestMoveKind::Rotation, Face::F, 1, 3, 1};
                break;
            default:
                return std::nullopt;
        }
    }
    if (rest.empty()) return move;
    if (rest == "'")
        move->quarters = 3;
    else if (rest == "2" || rest == "2'")
        move->quarters = 2;
    else
        return std::nullopt;
    return move;
}

int CountOf(FewestMoveKind kind) {
    switch (kind) {
        case FewestMoveKind::Face:
        case FewestMoveKind::Wide:
            return 1;
        case FewestMoveKind::Slice:
            return 2;
        case FewestMoveKind::Rotation:
            return 0;
    }
    return 0;
}

void Turn(FaceletState& cube, const std::vector<FewestMove>& moves) {
    for (const FewestMove& m : moves) TurnLayers(cube, m.face, m.first, m.last, m.quarters);
}

// Every face of one colour, in whatever orientation the cube was left.
bool EachFaceOneColour(const FaceletState& cube) {
    for (int face = 0; face < 6; ++face)
        for (int k = 2; k <= 9; ++k)
            if (cube.At(face * 9 + k) != cube.At(face * 9 + 1)) return false;
    return true;
}

}  // namespace

FewestMoves ParseFewestMoves(std::string_view text) {
    FewestMoves parsed;
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) <= 32) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > 32) ++end;
        const std::string_view token = text.substr(i, end - i);
        if (const auto move = ParseMove(token))
            parsed.moves.push_back(*move);
        else if (parsed.unknown.empty())
            parsed.unknown = token;
        i = end;
    }
    return parsed;
}

FewestVerdict JudgeFewest(std::string_view scramble, std::string_view solution) {
    const FewestMoves problem = ParseFewestMoves(scramble);
    const FewestMoves answer = ParseFewestMoves(solution);
    FewestVerdict v;
    for (const FewestMove& m : answer.moves) {
        v.count += CountOf(m.kind);
        v.withRotations += m.kind == FewestMoveKind::Rotation ? 1 : CountOf(m.kind);
    }
    v.overLimit = v.withRotations > kFewestMoveLimit;
    v.unknownInScramble = !problem.unknown.empty();
    v.unknown = v.unknownInScramble ? problem.unknown : answer.unknown;
    FaceletState cube(3);
    Turn(cube, problem.moves);
    Turn(cube, answer.moves);
    v.solves = v.unknown.empty() && EachFaceOneColour(cube);
    return v;
}

}  // namespace murvo
