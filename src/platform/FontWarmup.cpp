#include "platform/FontWarmup.h"

#include <fontconfig/fontconfig.h>

namespace murvo {

// Qt's font database starts with the same FcInit, which then finds the
// configuration loaded.
FontWarmup::FontWarmup() : worker_([] { FcInit(); }) {}

FontWarmup::~FontWarmup() { Finish(); }

void FontWarmup::Finish() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace murvo
