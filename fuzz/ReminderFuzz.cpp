// The contest reminder as pasted (any bytes, Shift_JIS or UTF-8): the
// scrambles found are one line each, never empty, and each line's move
// start lies inside it.
#include "FuzzSupport.h"
#include "jscc/Reminder.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    for (const std::string& scramble : ParseReminderText(text))
        if (scramble.empty() || scramble.find_first_of("\r\n") != std::string::npos)
            fuzz::Fail("a scramble that is empty or runs over lines");
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const int at = FindMoveStart(line);
        if (at > static_cast<int>(line.size())) fuzz::Fail("a move start past the line");
        start = end + 1;
    }
    return 0;
}
