#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text of an INI file as it is read, before parsing: what other hands
// and crashes leave in a file is cleaned here, once, for every file the
// program reads, so that every record in it parses.
//
//   std::string clean;
//   const TextRepairs done = RepairFileText(bytes, clean);
//   Parse(done.Any() ? clean : bytes);
//   if (done.Damaged()) ... ask before writing the file back ...
namespace murvo {

struct TextRepairs {
    bool Utf16Converted = false;   // a UTF-16 file (by its BOM), now CP932
    bool Utf8Converted = false;    // after a UTF-8 BOM: valid UTF-8, now CP932
    bool BomSkipped = false;       // a UTF-8 BOM, dropped
    bool NulBytesSkipped = false;  // NUL bytes (a zero-filled block), dropped
    bool HeadersClosed = false;    // a "[" line without "]", closed at its end
    bool CharactersLost = false;   // characters CP932 cannot hold became '?'

    bool Any() const {
        return Utf16Converted || Utf8Converted || BomSkipped || NulBytesSkipped || HeadersClosed ||
               CharactersLost;
    }
    // Writing the text back would hold less than the file did.
    bool Damaged() const { return NulBytesSkipped || CharactersLost; }
};

// Cleans a file's bytes: a UTF-16 text (BOM FF FE or FE FF) is converted to
// CP932; a UTF-8 BOM is dropped, and the text after it converted to CP932
// when it is valid UTF-8 (else kept as it stands); NUL bytes are dropped
// wherever they stand; a line whose first non-blank is "[" and that holds no
// "]" gets one at its end, so that no section name ever runs over a line
// break. The clean text goes to `out` only when something was done
// (Any()); otherwise `out` is left alone and the bytes are fine as they are.
TextRepairs RepairFileText(std::string_view bytes, std::string& out);

// Appends one code point in UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);

// Text for one field of a tab-separated line: backslashes, tabs and line
// breaks written as \\, \t, \n and \r; and back.
std::string EscapeTabbed(std::string_view text);
std::string UnescapeTabbed(std::string_view text);

}  // namespace murvo
