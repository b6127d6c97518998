#pragma once

#include <string>
#include <vector>

namespace murvo {

// A random scramble for a cube of order 2..5 with `length` moves (a paired
// move counts two), drawn from the process's random sequence under the
// rejection rules of each cube. Empty for a length of 0 or less, or an
// order outside 2..5.
std::string GenerateScramble(int order, int length);

// The same scramble as its written moves, one entry per drawn move; a paired
// move is one entry such as "U  D'", "U' D " or "U2 D2".
std::vector<std::string> GenerateMoves(int order, int length);

}  // namespace murvo
