#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reading the contest's scrambles out of pasted text (the contest reminder,
// the fewest-moves problem). Text is UTF-8 here; positions count the bytes
// the text takes in Shift_JIS (CP932), as the reminder is written there.
//
//   ParseReminderText("1= R U F2 B' (4)\n2= D L2 U' R\n\nEnd")
//       -> {"R U F2 B' ", "D L2 U' R "}
namespace murvo {

// The text split into lines at LF, CR LF and lone CR, none of which stays in a line.
std::vector<std::string> SplitLines(std::string_view text);

// Whether a line is empty for the reminder: nothing but spaces, tabs, other
// characters of code 32 or less and ideographic spaces (U+3000).
bool IsBlankLine(std::string_view line);

// Position (from 1, in Shift_JIS bytes) where a move line's scramble starts,
// or 0 when the line is no move line. The first of "R", "L", "U", "D" that
// occurs within the first 19 bytes is the candidate; a "'" or "2" after it
// moves the position on by one; the byte two further on must then be a face
// letter. Only whole characters match: the second byte of a double-byte
// character is never taken for a letter.
int FindMoveStart(std::string_view line);

// The scramble texts of a reminder in order, each trimmed, cut at its first
// "(" and ended by exactly one space. A move line opens a block in which every
// line is a scramble of its own; an equals line opens a block in which the
// text after each "=" starts a scramble and lines without "=" continue it.
// A blank line ends a block. Never fails; a text without scrambles gives none.
std::vector<std::string> ParseReminder(const std::vector<std::string>& lines);
std::vector<std::string> ParseReminderText(std::string_view text);

// The fewest-moves problem: the first move line of the text, trimmed, cut at
// its first "(" and ended by one space; empty when the text has no move line
// or the line trims to nothing.
std::string ParseFewestScramble(std::string_view text);

// A collected scramble made fit to show: line breaks removed, cut at the
// first "(", characters of code 32 or less and ideographic spaces trimmed
// from both ends, one space appended. Empty when nothing is left.
std::string FinishScramble(std::string_view collected);

}  // namespace murvo
