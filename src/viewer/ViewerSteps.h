#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageState.h"

namespace murvo {

// The picture viewer's data: which picture shows a token, and the steps of a
// scramble with the one on show. Nothing here draws.
//
//   ViewerSteps steps(3, "R U2 F'");   // 3 steps, step 1 ("R", picture 9)
//   steps.Apply(StepCommand::Next);    // step 2 ("U2", picture 2)

// Pictures in the set of a cube order: 18 for the 2x2x2 and 3x3x3 (U L F R B D,
// each as X, X', X2), 36 for the 4x4x4 and 5x5x5 (X, X', X2, Xw, Xw', Xw2);
// 0 for any other order.
int PictureCount(int order);

// The picture of a token in the order's set; none for every token without
// one (slices, rotations, numbers, "R2'", wide turns on the small cubes).
std::optional<int> PictureIndex(int order, std::string_view token);

// The token a picture shows: the inverse of PictureIndex ("" out of range).
std::string PictureToken(int order, int index);

// The picture set a page uses: its cube order, 3 for the contest page, none
// for the fewest-moves page, which the viewer does not serve.
std::optional<int> ViewerOrderFor(PuzzleKind kind);

// The steps of a scramble text: every token, move or not, in order. Tokens are
// separated by runs of characters of code 32 or less, so no step is empty;
// a closing ":" set apart from the text ends it and is no step.
std::vector<std::string> ScrambleSteps(std::string_view text);

enum class StepCommand { First, Previous, Next, Last };  // "<<", "<", ">", ">>"

class ViewerSteps {
  public:
    // Opens at step 1, or at step 0 of 0 when the text has no token.
    ViewerSteps(int order, std::string_view text);

    int Order() const { return order_; }
    int Count() const { return static_cast<int>(moves_.size()); }
    int Current() const { return current_; }  // 1..Count(), 0 when there are none
    const std::vector<std::string>& Moves() const { return moves_; }

    // The token on show ("" when there are none) and its picture.
    const std::string& Token() const;
    std::optional<int> Picture() const;

    // Moves to step n when it exists; false (and nothing changes) otherwise.
    bool ShowStep(int n);
    // A button: true when the step on show changed. "<" on the first step,
    // ">" on the last and every command on an empty list change nothing.
    bool Apply(StepCommand command);

  private:
    int order_;
    std::vector<std::string> moves_;
    int current_ = 0;
};

}  // namespace murvo
