// Other timers' files as the import reads them (csTimer JSON and CSV, Twisty
// Timer): any bytes give solves or an error, never a crash or a sanitizer
// report. The first byte picks the page's cube and whether every event of
// it is taken.
#include "FuzzSupport.h"
#include "history/ExchangeFormats.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExchangeFilter filter;
    if (size > 0) {
        filter.Order = data[0] % 5 == 4 ? kUnstatedOrder : 2 + data[0] % 5;
        filter.AllEvents = (data[0] & 0x10) != 0;
        ++data;
        --size;
    }
    (void)ReadExchangeFile(fuzz::Text(data, size), filter);
    return 0;
}
