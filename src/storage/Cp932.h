#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 in memory and CP932 (the Windows form of Shift_JIS) on disk.
namespace murvo {

// Stands in for every character that CP932 cannot hold and for every byte
// sequence that is not valid CP932 (or, on the way out, not valid UTF-8).
// A one-byte ASCII character keeps byte counts predictable and survives any
// number of round trips unchanged.
inline constexpr char kReplacementChar = '?';

std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Length of the longest prefix of at most maxBytes bytes that does not split a
// double-byte character.
std::size_t Cp932PrefixLength(std::string_view cp932, std::size_t maxBytes);

}  // namespace murvo
