#include <gtest/gtest.h>

#include "stackmat/InputStatus.h"

using namespace murvo;

namespace {

const std::string kNotHeard =
    "StackMat タイマーの信号が聞こえません。ケーブルと電源を確かめてください。";

}  // namespace

// A wrong setting is named at once; an open input that hears no timer is
// named only after a few quiet seconds, and again after the timer goes quiet.
TEST(StackmatInputStatus, SaysWhatIsWrongAndWhen) {
    using O = InputStatus::Opened;
    struct Step {
        const char* what;
        int kind;  // 0 chose, 1 heard, 2 look
        O opened;
        bool connected;
        uint32_t at;
        std::string expected;
    };
    const uint32_t start = 0xFFFFF000u;  // across the tick's wrap
    const Step steps[] = {
        {"nothing chosen", 0, O::None, false, start, ""},
        {"nothing chosen, later", 2, O::None, false, start + 60000, ""},
        {"missing input", 0, O::NotFound, false, start,
         "StackMat の入力「in」が見つかりません。設定を確かめてください。"},
        {"input that fails", 0, O::Failed, false, start, "StackMat の入力「in」を開けません。"},
        {"just opened", 0, O::Listening, false, start, ""},
        {"quiet a little", 2, O::Listening, false, start + 2999, ""},
        {"quiet too long", 2, O::Listening, false, start + 3000, kNotHeard},
        {"timer heard", 1, O::Listening, true, start + 3500, ""},
        {"heard a while", 2, O::Listening, true, start + 60000, ""},
        {"unplugged", 1, O::Listening, false, start + 61000, ""},
        {"unplugged, soon", 2, O::Listening, false, start + 63999, ""},
        {"unplugged, long", 2, O::Listening, false, start + 64000, kNotHeard},
        {"another choice", 0, O::Listening, false, start + 65000, ""},
    };
    InputStatus status;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.kind == 0) status.Chose(s.opened, s.at);
        if (s.kind == 1) status.Heard(s.connected, s.at);
        EXPECT_EQ(status.Text("in", s.at), s.expected);
    }
}
