// Scramble notation on every cube size: the turn list and the facelets.
#include "FuzzSupport.h"
#include "cube/Notation.h"
#include "model/FaceletState.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    (void)TrimmedText(text);
    for (int order = 2; order <= 5; ++order) {
        for (SliceRule rule : {SliceRule::Expand, SliceRule::Ignore}) {
            (void)ScrambleTurns(order, text, rule);
            FaceletState state(order);
            ApplyScramble(state, text, rule);
        }
    }
    return 0;
}
