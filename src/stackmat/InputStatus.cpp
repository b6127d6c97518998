#include "stackmat/InputStatus.h"

namespace murvo {

void InputStatus::Chose(Opened how, uint32_t now) {
    opened_ = how;
    connected_ = false;
    silentSince_ = now;
}

void InputStatus::Heard(bool connected, uint32_t now) {
    if (connected_ && !connected) silentSince_ = now;
    connected_ = connected;
}

std::string InputStatus::Text(const std::string& device, uint32_t now) const {
    switch (opened_) {
        case Opened::None:
            return {};
        case Opened::NotFound:
            return "StackMat の入力「" + device + "」が見つかりません。設定を確かめてください。";
        case Opened::Failed:
            return "StackMat の入力「" + device + "」を開けません。";
        case Opened::Listening:
            // The tick is 32 bits: the difference is right across its wrap.
            if (!connected_ && uint32_t(now - silentSince_) >= kNotHeardAfterMs)
                return "StackMat タイマーの信号が聞こえません。ケーブルと電源を確かめてください。";
            return {};
    }
    return {};
}

}  // namespace murvo
