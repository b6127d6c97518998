#pragma once

#include <map>
#include <string>
#include <string_view>

#include "model/FaceletState.h"

// The fewest-moves solution built with twelve move buttons on a 3x3x3 net.
// A solution is a text of moves, each followed by exactly one space: the
// quarter turns "U" ... "B'" and the half turns "U2" ... "B2".
//
//   PressFewestMove("R U ", "U") -> "R U2 "    (two equal quarter turns merge)
//   UndoFewestMove("R U2 ")      -> {"R ", "U2"}
namespace murvo {

inline constexpr const char* kFewestFaces = "UDLRFB";

// The solution after a move button carrying `move` ("U", "U'") was pressed:
// the move appended, or merged into a half turn with an equal last move.
std::string PressFewestMove(std::string_view solution, std::string_view move);

struct FewestUndo {
    std::string Solution;  // the solution without its last move
    std::string Inverse;   // the move that takes the last one back; empty: nothing to undo
};
// "R U2 " -> {"R ", "U2"}; "R' " -> {"", "R"}; "" -> {"", ""}.
FewestUndo UndoFewestMove(std::string_view solution);

// The buttons of the Fewest page after a change of the solution.
struct FewestButtons {
    bool save = false;   // BtnScr91x91
    bool undo = false;   // SBtn91Undo
    bool clear = false;  // SBtn91Clear
    // The twelve move buttons by name ("SBtn91U", "SBtn91Ud"): the inverse of
    // the last move is off (its button would only cancel it), both of a half turn.
    std::map<std::string, bool> moves;
};
FewestButtons FewestButtonRules(std::string_view solution);

// Moves of the solution as the report gives them: tokens separated by
// characters of code 32 or less. A half turn is one move ("R  U2" has two).
// The page shows the official count of JudgeFewest instead.
int SolutionMoveCount(std::string_view solution);

// The net of the Fewest page: solved, then the scramble, then the solution,
// each turned without slice moves.
FaceletState FewestNet(std::string_view scramble, std::string_view solution);

// Whether scramble + solution leaves the cube solved, on the full model of
// JudgeFewest (FewestJudge.h), where slices and rotations turn, unlike the net.
bool SolutionSolves(std::string_view scramble, std::string_view solution);

}  // namespace murvo
