// Shift_JIS (code page 932) conversion both ways.
#include "FuzzSupport.h"
#include "storage/Cp932.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::string utf8 = Cp932ToUtf8(text);
    const std::string back = Utf8ToCp932(utf8);
    // Text that came from the code page goes back to it and returns unchanged.
    if (Cp932ToUtf8(back) != utf8) fuzz::Fail("code page text changes through a round trip");
    (void)Utf8ToCp932(text);

    for (size_t limit : {size_t{0}, size_t{1}, size / 2, size}) {
        const size_t prefix = Cp932PrefixLength(text, limit);
        if (prefix > limit || prefix > size) fuzz::Fail("prefix longer than asked");
    }
    return 0;
}
