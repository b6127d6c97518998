#include <gtest/gtest.h>

#include "storage/Cp932.h"

using namespace murvo;

namespace {

struct Pair {
    const char* name;
    std::string utf8;
    std::string cp932;
};

const Pair kFaithful[] = {
    {"ascii", "R U R' U2 F2", "R U R' U2 F2"},
    {"backslash and tilde stay ASCII", "C:\\data~1", "C:\\data~1"},
    {"kanji", "完成", "\x8a\xae\x90\xac"},
    {"name", "山田", "\x8e\x52\x93\x63"},
    {"half-width katakana", "ｽｸﾗﾝﾌﾞﾙ", "\xbd\xb8\xd7\xdd\xcc\xde\xd9"},
    {"NEC special", "①", "\x87\x40"},
    {"IBM extension", "髙", "\xfb\xfc"},
    {"full-width wave dash", "～", "\x81\x60"},
    {"mixed", "3x3x3スクランブル (*.s3x)",
     "3x3x3\x83\x58\x83\x4e\x83\x89\x83\x93\x83\x75\x83\x8b (*.s3x)"},
};

}  // namespace

TEST(StorageCp932, FaithfulCharactersRoundTripByteForByte) {
    for (const Pair& p : kFaithful) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Utf8ToCp932(p.utf8), p.cp932);
        EXPECT_EQ(Cp932ToUtf8(p.cp932), p.utf8);
    }
}

TEST(StorageCp932, WaveDashAndMinusAreWrittenButReadAsTheirFullWidthForms) {
    // Both Unicode forms share one CP932 code; reading gives the Windows form.
    EXPECT_EQ(Utf8ToCp932("〜"), "\x81\x60");
    EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932("〜")), "～");
    EXPECT_EQ(Utf8ToCp932("−"), "\x81\x7c");
    EXPECT_EQ(Cp932ToUtf8("\x81\x7c"), "－");
}

TEST(StorageCp932, CharactersCp932CannotHoldBecomeOneQuestionMarkEach) {
    const Pair cases[] = {
        {"emoji", "😀", "?"},
        {"euro", "€", "?"},
        {"accented latin", "café", "caf?"},
        {"between kept text", "完😀成", "\x8a\xae?\x90\xac"},
        {"two in a row", "😀€", "??"},
        {"invalid UTF-8 byte",
         "a\xff"
         "b",
         "a?b"},
        {"cut UTF-8 sequence at the end", "ab\xe5\xae", "ab?"},
    };
    for (const Pair& p : cases) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Utf8ToCp932(p.utf8), p.cp932);
    }
    EXPECT_EQ(kReplacementChar, '?');
}

TEST(StorageCp932, InvalidSequencesReadAsQuestionMarksAndTheRestSurvives) {
    const Pair cases[] = {
        {"byte outside CP932", "?abc",
         "\x80"
         "abc"},
        {"unassigned double-byte code", "?X", "\xef\x40X"},
        {"lead byte before a line break", "?\nA", "\x81\nA"},
        {"lead byte at the end", "完?", "\x8a\xae\x82"},
        {"several bad bytes", "??", "\xfd\xfe"},
        {"bad byte between kanji", "完?成", "\x8a\xae\xa0\x90\xac"},
    };
    for (const Pair& p : cases) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Cp932ToUtf8(p.cp932), p.utf8);
    }
}

TEST(StorageCp932, PrefixNeverSplitsADoubleByteCharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t max, expected;
    };
    const Case cases[] = {
        {"short text stays whole", "abc", 10, 3},
        {"ascii cut exactly", "abcdef", 4, 4},
        {"kanji fits", "\x8a\xae\x90\xac", 4, 4},
        {"kanji would straddle", "\x8a\xae\x90\xac", 3, 2},
        {"one byte before a kanji", "a\x8a\xae", 2, 1},
        {"half-width katakana is one byte", "\xbd\xb8\xd7", 2, 2},
        {"zero", "abc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cp932PrefixLength(c.text, c.max), c.expected);
    }
}
