#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FileText.h"
#include "storage/SafeFile.h"

// An INI file held in memory: read with one parse, changed, written with one
// atomic write in file order. The parse is ours (IniFile.cpp holds the
// grammar: "[section]" and "key=value" lines, comment lines beginning with
// ";" or "#", every other line ignored); the entries point into the text read.
// The rules the program's files follow:
// - section and key names match without regard to case (ASCII letters);
// - a value comes back without surrounding blanks and at most
//   kMaxValueBytes CP932 bytes long;
// - integers read in decimal (optional sign) or hexadecimal with "$" or "0x";
//   anything else gives the default;
// - booleans are integers (non-zero is true), written "1" or "0";
// - colours are integers 0x00BBGGRR, written in decimal;
// - a line break inside a value is written as one space;
// - a key that appears twice reads as its first value; a section that appears
//   twice reads as one;
// - keys nobody touched are written back as they were read (without the
//   blanks around name and value), each with the comment lines before it;
//   lines without "=" are not kept;
// - the text is cleaned first (RepairFileText): UTF-16 and a UTF-8 BOM are
//   converted, NUL bytes skipped, a "[" line without "]" closed; Repairs()
//   tells what was done, and whether writing back would lose anything. A
//   second UTF-8 BOM at the very start (a file that had two) is skipped too.
// Names and values are UTF-8 here and CP932 in the file.

namespace murvo {

inline constexpr std::size_t kMaxValueBytes = 2047;

// The integer forms of the files: "-3", "+7", "$1F", "0x1F". Hexadecimal takes
// at most 32 bits, read as the two's complement int ("$FFFFFFFF" is -1).
std::optional<int> ParseIniInteger(std::string_view text);

class IniFile {
  public:
    IniFile();
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // Replaces the contents by the file's. Missing or unreadable files leave
    // the contents empty; the status tells which.
    ReadStatus Load(const std::string& path);
    // Replaces the contents by the given file text (CP932).
    void Parse(std::string_view cp932);
    // The same, but the keys of the named sections are skipped unread: for a
    // caller that will erase those sections anyway. The sections themselves
    // keep their place, and comments before a following section stay.
    void ParseWithout(std::string_view cp932, const std::vector<std::string>& skipped);
    // For files whose lists are held elsewhere (record files of tens of
    // thousands of lines): parses text that needs no cleaning (RepairFileText
    // did nothing, or gave this text), but each numbered key of the listed
    // sections goes to take(section index, key, raw value) in file order
    // instead of being kept here, the value a view into `cp932`. Returns the text that was parsed:
    // the file without those keys, small enough to keep.
    using ListLineSink =
        std::function<void(std::size_t section, std::size_t key, std::string_view value)>;
    std::string ParseHandingOutLists(std::string_view cp932, const std::vector<std::string>& listed,
                                     const ListLineSink& take);
    // A raw value as ReadList gives it (trimmed, cut, UTF-8): a part of `raw`
    // when that is it already (ASCII, short), else a view of `converted`.
    static std::string_view ListValue(std::string_view raw, std::string& converted);
    // A value as it reads back after a write: one line, CP932's characters,
    // trimmed, cut.
    static std::string ReadBack(std::string_view utf8);

    // What the last parse had to clean in the text it was given.
    const TextRepairs& Repairs() const;

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // Key names of a section in file order.
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    uint32_t ReadColour(std::string_view section, std::string_view key, uint32_t fallback) const;

    // The values of the keys "0", "1", "2", ... of a section, ending before
    // the first key that is missing or empty.
    std::vector<std::string> ReadList(std::string_view section) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Writes values[i] under the key i in decimal, after the section's other
    // keys, replacing every numbered key the section had. Far cheaper per
    // line than WriteString, for sections of tens of thousands of lines.
    void WriteList(std::string_view section, const std::vector<std::string>& values);
    // The same without copying plain ASCII lines, for lines handed out one by
    // one: line(i) for i below count. The lines must stay alive and unchanged
    // until the file has been written.
    void WriteListBorrowed(std::string_view section, std::size_t count,
                           const std::function<std::string_view(std::size_t)>& line);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteColour(std::string_view section, std::string_view key, uint32_t value);
    // Removes every key of the section; the section keeps its place in the
    // file, so that keys written to it afterwards land where it stood.
    void EraseSection(std::string_view section);

    // The file text (CP932) as Save would write it.
    std::string ToBytes() const;
    FileResult Save(const std::string& path) const;
    // The same, with the bytes shown to `seen` piece by piece as they are
    // written, and `beforeReplacing` run once they are all on the disk, just
    // before the new file takes the old one's place: its failure leaves the
    // old file as it was.
    FileResult Save(const std::string& path, const std::function<void(std::string_view)>& seen,
                    const std::function<FileResult()>& beforeReplacing) const;

  private:
    // Hands the file text to flush in pieces of about chunk bytes.
    template <typename Flush>
    void Serialize(std::size_t chunk, Flush&& flush) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace murvo
