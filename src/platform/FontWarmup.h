#pragma once

#include <thread>

namespace murvo {

// Fontconfig reads its configuration and caches the first time a font is
// asked for, some 10 ms before the main window can be shown. They are read
// on a second thread while the main thread checks for another copy and
// connects to the display, which need no font.
class FontWarmup {
  public:
    // Starts the reading; before the application is made.
    FontWarmup();
    // Waits for it; before the first font is used.
    ~FontWarmup();
    void Finish();

    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

  private:
    std::thread worker_;
};

}  // namespace murvo
