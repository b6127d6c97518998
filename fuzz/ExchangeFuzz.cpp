// Other timers' files as the import reads them (csTimer JSON and CSV, Twisty
// Timer): any bytes give solves or an error, never a crash or a sanitizer report.
#include "FuzzSupport.h"
#include "history/ExchangeFormats.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)ReadExchangeFile(fuzz::Text(data, size));
    return 0;
}
