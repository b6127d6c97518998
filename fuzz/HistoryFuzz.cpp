// The solve-history file on any text: what it reads is written and reads
// back the same.
#include "FuzzSupport.h"
#include "storage/SolveHistory.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SolveHistory read = HistoryFromText(fuzz::Text(data, size));
    const SolveHistory again = HistoryFromText(HistoryText(read));
    for (PuzzleKind kind : kCubeKinds)
        if (read.Entries(kind) != again.Entries(kind)) fuzz::Fail("entries change through a write");
    return 0;
}
