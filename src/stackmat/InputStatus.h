#pragma once

#include <cstdint>
#include <string>

namespace murvo {

// What the status bar says about the StackMat input the settings name, so
// that a wrong setting and a timer that is not heard (a bad cable, a timer
// switched off) can be told apart:
//
//   InputStatus s;
//   s.Chose(InputStatus::Opened::Listening, now);
//   s.Text("alsa_input.usb", now + 5000);  // "… 信号が聞こえません …"
class InputStatus {
  public:
    // How long an open input may stay silent before the bar says so.
    static constexpr uint32_t kNotHeardAfterMs = 3000;

    enum class Opened { None, NotFound, Failed, Listening };

    // A new choice (or the same one opened again): what came of opening it.
    void Chose(Opened how, uint32_t now);
    // The timer's connection as heard: connected while valid packets arrive.
    void Heard(bool connected, uint32_t now);
    // The bar's sentence at tick `now`; empty when there is nothing to say.
    std::string Text(const std::string& device, uint32_t now) const;

  private:
    Opened opened_ = Opened::None;
    bool connected_ = false;
    uint32_t silentSince_ = 0;
};

}  // namespace murvo
