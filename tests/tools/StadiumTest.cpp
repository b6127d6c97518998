// The X-second stadium: the shown time and the judgement of a stop.
#include <gtest/gtest.h>

#include "tools/Stadium.h"

using namespace murvo;

TEST(StadiumJudge, HitWithinATenthEitherSideOfTheShownTime) {
    const struct {
        uint32_t elapsedMs;
        int x;
        const char* text;
        bool hit;
    } rows[] = {
        {5030, 5, "   00:05.03", true},    {5100, 5, "   00:05.10", true},
        {5109, 5, "   00:05.10", true},    {5110, 5, "   00:05.11", false},
        {4900, 5, "   00:04.90", true},    {4899, 5, "   00:04.89", false},
        {62500, 62, "   01:02.50", false}, {62099, 62, "   01:02.09", true},
        {40, 0, "   00:00.04", true},      {6020000, 99, "   100:20.00", false},
    };
    for (const auto& r : rows) {
        const StadiumStop s = JudgeStadium(r.elapsedMs, r.x);
        EXPECT_EQ(s.Text, r.text) << r.elapsedMs;
        EXPECT_EQ(s.Hit, r.hit) << r.elapsedMs;
    }
}

TEST(StadiumRun, StopDisablesTheButtonUntilReset) {
    Stadium s;
    EXPECT_STREQ(s.Caption(), "スタート");
    s.Start(0xFFFFF000u);  // the tick wraps during the attempt
    EXPECT_TRUE(s.Running());
    EXPECT_STREQ(s.Caption(), "ストップ");
    const StadiumStop stop = s.Stop(0xFFFFF000u + 5030, 5);
    EXPECT_EQ(stop.Text, "   00:05.03");
    EXPECT_TRUE(stop.Hit);
    EXPECT_FALSE(s.Running());
    EXPECT_FALSE(s.ButtonEnabled());
    EXPECT_STREQ(s.Caption(), "ストップ");
    s.Reset();
    EXPECT_TRUE(s.ButtonEnabled());
    EXPECT_STREQ(s.Caption(), "スタート");
}

TEST(StadiumRun, ResetDuringAnAttemptLeavesItRunning) {
    Stadium s;
    s.Start(100);
    s.Reset();
    EXPECT_TRUE(s.Running());
    EXPECT_STREQ(s.Caption(), "スタート");
    EXPECT_EQ(s.Stop(100 + 7000, 7).Text, "   00:07.00");
}

TEST(StadiumFlicker, OddDrawsShowTheTitle) {
    EXPECT_FALSE(Stadium::TitleShows(0));
    EXPECT_TRUE(Stadium::TitleShows(1));
    EXPECT_FALSE(Stadium::TitleShows(2));
    EXPECT_TRUE(Stadium::TitleShows(3));
}
