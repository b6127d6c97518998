#include <gtest/gtest.h>

#include "storage/Cp932.h"
#include "storage/IniFile.h"
#include "storage/TempDir.h"

using namespace murvo;

namespace {

std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

IniFile Parsed(const std::string& text) {
    IniFile ini;
    ini.Parse(text);
    return ini;
}

}  // namespace

TEST(StorageIniIntegers, DecimalAndBothHexadecimalFormsParseAndAnythingElseDoesNot) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"10", 10},
        {"-3", -3},
        {"+7", 7},
        {"0", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"0x0A", 10},
        {"0X1f", 31},
        {"$FFFFFFFF", -1},
        {"$00FF8000", 0xFF8000},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"ten", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"$1G", std::nullopt},
        {"$100000000", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"- 3", std::nullopt},
        {"-$1F", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIniInteger(c.text), c.expected);
    }
}

TEST(StorageIniRead, IntegersBooleansAndColoursFallBackWhenTheTextIsNoNumber) {
    const IniFile ini = Parsed(
        "[3x3]\nRECORD=0x0A\nBAD=ten\nHEX=$1F\nNEG=-3\nPADDED=   12   \n"
        "[B]\nON=1\nOFF=0\nODD=-3\nHEXON=$1F\nHEXOFF=0x0\nWORD=yes\n"
        "[C]\nORANGE=33023\nHEXBLUE=$FF0000\nALL=-1\nNAME=blue\n");
    struct IntCase {
        const char *section, *key;
        int fallback, expected;
    };
    const IntCase ints[] = {
        {"3x3", "RECORD", 5, 10},      {"3x3", "BAD", 5, 5},     {"3x3", "HEX", 5, 31},
        {"3x3", "NEG", 5, -3},         {"3x3", "PADDED", 0, 12}, {"3x3", "MISSING", 5, 5},
        {"NOSECTION", "RECORD", 7, 7},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, c.fallback), c.expected);
    }
    struct BoolCase {
        const char* key;
        bool fallback, expected;
    };
    const BoolCase bools[] = {
        {"ON", false, true},    {"OFF", true, false},    {"ODD", false, true},
        {"HEXON", false, true}, {"HEXOFF", true, false}, {"WORD", false, false},
        {"WORD", true, true},   {"MISSING", true, true},
    };
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadBool("B", c.key, c.fallback), c.expected);
    }
    EXPECT_EQ(ini.ReadColour("C", "ORANGE", 0), 0x0080FFu);
    EXPECT_EQ(ini.ReadColour("C", "HEXBLUE", 0), 0xFF0000u);
    EXPECT_EQ(ini.ReadColour("C", "ALL", 0), 0xFFFFFFFFu);
    EXPECT_EQ(ini.ReadColour("C", "NAME", 255), 255u);
}

TEST(StorageIniRead, NamesMatchWithoutRegardToCaseAndValuesLoseSurroundingBlanks) {
    const IniFile ini = Parsed(
        "[timer]\nscramble=0\n[3X3]\nTargetTime=00:45.50\n"
        "[DATA]\n  NAME  =   Taro  Yamada \t \nEMPTY=\nBLANKS=    \nQUOTED= \" a \" "
        "\nTAG=<<<END\n");
    EXPECT_EQ(ini.ReadInteger("TIMER", "SCRAMBLE", 1), 0);
    EXPECT_EQ(ini.ReadString("3x3", "TARGETTIME", "x"), "00:45.50");
    EXPECT_EQ(ini.ReadString("data", "name", "x"), "Taro  Yamada");
    EXPECT_EQ(ini.ReadString("DATA", "EMPTY", "x"), "");
    EXPECT_EQ(ini.ReadString("DATA", "BLANKS", "x"), "");
    EXPECT_EQ(ini.ReadString("DATA", "MISSING", "fallback"), "fallback");
    // Quotes and other marks are text like any other.
    EXPECT_EQ(ini.ReadString("DATA", "QUOTED", ""), "\" a \"");
    EXPECT_EQ(ini.ReadString("DATA", "TAG", ""), "<<<END");
    EXPECT_TRUE(ini.HasKey("Data", "Empty"));
    EXPECT_FALSE(ini.HasKey("DATA", "MISSING"));
}

TEST(StorageIniRead, ValuesAreCutAt2047Cp932BytesWithoutSplittingACharacter) {
    const std::string kanji = "\x82\xa0";  // あ
    std::string many;
    for (int i = 0; i < 1024; ++i) many += kanji;  // 2048 bytes
    struct Case {
        const char* name;
        std::string value;
        std::size_t utf8Bytes;
    };
    const Case cases[] = {
        {"ascii at the limit", std::string(2047, 'a'), 2047},
        {"ascii over the limit", std::string(3000, 'b'), 2047},
        {"kanji that would straddle the limit", many, 1023 * 3},
        {"kanji ending exactly at the limit", "a" + many, 1 + 1023 * 3},
        // Lead bytes F0 to FC: 髙 is FB FC, ⅰ is FA 40 (an ASCII '@' as its second byte).
        {"high lead bytes that would straddle the limit", Repeated("\xfb\xfc", 1024), 1023 * 3},
        {"high lead byte with an ASCII second byte", Repeated("\xfa\x40", 1024), 1023 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = Parsed("[S]\nK=" + c.value + "\nNEXT=after\n");
        const std::string read = ini.ReadString("S", "K", "");
        EXPECT_EQ(read.size(), c.utf8Bytes);
        EXPECT_EQ(read.find('?'), std::string::npos);  // no half character
        EXPECT_EQ(read, Cp932ToUtf8(c.value.substr(0, Cp932PrefixLength(c.value, 2047))));
        EXPECT_EQ(ini.ReadString("S", "NEXT", ""), "after");
    }
}

TEST(StorageIniRead, AValueWrittenReadsBackTrimmedAndCutFromTheSameFile) {
    IniFile ini;
    ini.WriteString("S", "PADDED", " \t value with  inner blanks \t ");
    ini.WriteString("S", "LONG", std::string(3000, 'x'));
    ini.WriteString("S", "KANJI", "  " + Repeated("髙", 1500));
    ini.WriteList("S", {"  first  ", "second"});
    EXPECT_EQ(ini.ReadString("S", "PADDED", ""), "value with  inner blanks");
    EXPECT_EQ(ini.ReadString("S", "LONG", ""), std::string(2047, 'x'));
    // Trimmed first, then cut: 1023 characters of two bytes, not 1022 after two blanks.
    EXPECT_EQ(ini.ReadString("S", "KANJI", ""), Repeated("髙", 1023));
    EXPECT_EQ(ini.ReadList("S"), (std::vector<std::string>{"first", "second"}));
    // The file keeps the value as written; only reading trims and cuts.
    EXPECT_NE(ini.ToBytes().find("LONG=" + std::string(3000, 'x') + "\n"), std::string::npos);
}

TEST(StorageIniRead, ATenMegabyteLineIsCutWhenReadAndKeptWhenWrittenBack) {
    const std::string huge(10 * 1024 * 1024, 'x');
    IniFile ini = Parsed("[S]\nBEFORE=1\nHUGE=" + huge + "\nAFTER=2\n[T]\nK=3\n");
    EXPECT_EQ(ini.ReadString("S", "HUGE", "").size(), 2047u);
    EXPECT_EQ(ini.ReadInteger("S", "BEFORE", 0), 1);
    EXPECT_EQ(ini.ReadInteger("S", "AFTER", 0), 2);
    EXPECT_EQ(ini.ReadInteger("T", "K", 0), 3);
    ini.WriteInteger("T", "K", 4);
    const std::string out = ini.ToBytes();
    EXPECT_NE(out.find("HUGE=" + huge + "\n"), std::string::npos);
    EXPECT_NE(out.find("K=4"), std::string::npos);
}

TEST(StorageIniRead, DuplicateKeysReadAsTheFirstAndDuplicateSectionsAsOne) {
    IniFile ini = Parsed("[S]\nK=first\nA=1\n[T]\nX=9\n[S]\nK=second\nB=2\n[s]\nC=3\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "first");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 1);
    EXPECT_EQ(ini.ReadInteger("S", "B", 0), 2);
    EXPECT_EQ(ini.ReadInteger("S", "C", 0), 3);
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"S", "T"}));

    // Untouched, both lines survive a write; a written key becomes one line.
    const std::string kept = ini.ToBytes();
    EXPECT_NE(kept.find("K=first"), std::string::npos);
    EXPECT_NE(kept.find("K=second"), std::string::npos);
    ini.WriteString("s", "k", "third");
    const std::string written = ini.ToBytes();
    EXPECT_EQ(written.find("first"), std::string::npos);
    EXPECT_EQ(written.find("second"), std::string::npos);
    EXPECT_EQ(Parsed(written).ReadString("S", "K", ""), "third");
}

TEST(StorageIniRead, EmptyRandomAndInvalidCp932TextNeverCrashAndGiveDefaults) {
    EXPECT_TRUE(Parsed("").Sections().empty());
    EXPECT_EQ(Parsed("").ReadInteger("S", "K", 42), 42);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        IniFile ini = Parsed(RandomBytes(64 * 1024, seed));
        EXPECT_EQ(ini.ReadInteger("3x3", "RECORD", 5), 5);
        ini.WriteString("3x3", "RECORD", "7");
        // Whatever the noise parsed into, our key reads back after a rewrite.
        EXPECT_EQ(Parsed(ini.ToBytes()).ReadInteger("3x3", "RECORD", 5), 7);
    }
    const IniFile bad = Parsed("[DATA]\nNAME=\x80\x8a\xae\xef\x40Z\nOTHER=ok\n");
    EXPECT_EQ(bad.ReadString("DATA", "NAME", ""), "?完?Z");
    EXPECT_EQ(bad.ReadString("DATA", "OTHER", ""), "ok");
}

TEST(StorageIniRead, TextWithNulBytesAndNoNewlineAtTheEndStillParses) {
    const IniFile noNewline = Parsed("[S]\nK=v");
    EXPECT_EQ(noNewline.ReadString("S", "K", ""), "v");
    const IniFile crlf = Parsed("[S]\r\nK=v\r\nL=w\r\n");
    EXPECT_EQ(crlf.ReadString("S", "K", ""), "v");
    EXPECT_EQ(crlf.ReadString("S", "L", ""), "w");
    const char withNul[] = "[S]\nK=v\n\0[T]\nL=w\0x\n";
    const IniFile nul = Parsed(std::string(withNul, sizeof withNul - 1));
    EXPECT_EQ(nul.ReadString("S", "K", ""), "v");
    EXPECT_EQ(nul.ReadString("T", "L", ""), "wx");  // NUL bytes are skipped, not an end
    EXPECT_TRUE(nul.Repairs().Damaged());
    EXPECT_FALSE(crlf.Repairs().Any());
}

TEST(StorageIniRepair, FileTextIsCleanedBeforeParsing) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string clean;  // "" when nothing is to be done
        bool damaged;
    };
    const Case cases[] = {
        {"plain text is left alone", "[S]\nK=v\n", "", false},
        {"a bracket inside a value is no header", "[S]\nK=[x\n", "", false},
        {"UTF-8 BOM", "\xEF\xBB\xBF[S]\nK=v\n", "[S]\nK=v\n", false},
        {"UTF-8 BOM before UTF-8 text", "\xEF\xBB\xBF[S]\nK=髙\n", "[S]\nK=\xFB\xFC\n", false},
        {"UTF-8 BOM before CP932 text", "\xEF\xBB\xBF[S]\nK=\x82\xA0\n", "[S]\nK=\x82\xA0\n",
         false},
        {"NUL block", std::string("[S]\n\0\0\0K=v\n", 11), "[S]\nK=v\n", true},
        {"UTF-16LE", std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xD9\x9A\n\0", 18),
         "[S]\nK=\xFB\xFC\n", false},
        {"UTF-16BE", std::string("\xFE\xFF\0[\0S\0]\0\n", 10), "[S]\n", false},
        {"UTF-16 with a character CP932 lacks", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "?",
         true},
        {"UTF-16 with a lone surrogate and an odd byte", std::string("\xFF\xFE\x00\xD8x", 5), "??",
         true},
        {"header without bracket", "[S\nK=v\n  [T  \r\nL=w", "[S]\nK=v\n  [T  ]\r\nL=w", false},
        {"header without bracket at the end", "K=v\n[S", "K=v\n[S]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "untouched";
        const TextRepairs done = RepairFileText(c.bytes, out);
        EXPECT_EQ(done.Any(), !c.clean.empty());
        EXPECT_EQ(out, c.clean.empty() ? "untouched" : c.clean);
        EXPECT_EQ(done.Damaged(), c.damaged);
    }
}

TEST(StorageIniWrite, CreatesWhatItNeedsAndKeepsEveryOtherKeyAndComment) {
    IniFile ini = Parsed("; user notes\n[KEEP]\nA=1\n; about B\nB=two\n[3x3]\nT=255\n");
    ini.WriteInteger("3x3", "RECORD", 12);
    ini.WriteString("NEW", "NAME", "Taro");
    const std::string out = ini.ToBytes();
    const IniFile back = Parsed(out);
    EXPECT_EQ(back.ReadInteger("KEEP", "A", 0), 1);
    EXPECT_EQ(back.ReadString("KEEP", "B", ""), "two");
    EXPECT_EQ(back.ReadInteger("3x3", "T", 0), 255);
    EXPECT_EQ(back.ReadInteger("3x3", "RECORD", 0), 12);
    EXPECT_EQ(back.ReadString("NEW", "NAME", ""), "Taro");
    EXPECT_NE(out.find("; user notes"), std::string::npos);
    EXPECT_NE(out.find("; about B"), std::string::npos);
    EXPECT_NE(out.find("[3x3]\nT=255\nRECORD=12\n"), std::string::npos);
    EXPECT_EQ(back.Keys("3x3"), (std::vector<std::string>{"T", "RECORD"}));
}

TEST(StorageIniWrite, ValuesAreWrittenAsOneLineOfCp932) {
    struct Case {
        const char* name;
        std::string value;
        std::string line;
    };
    const Case cases[] = {
        {"plain", "R U R'", "K=R U R'\n"},
        {"LF", "a\nb", "K=a b\n"},
        {"CRLF is one break", "a\r\nb", "K=a b\n"},
        {"CR", "a\rb", "K=a b\n"},
        {"two breaks", "a\n\nb", "K=a  b\n"},
        {"fake section after a break", "x\n[DATA]\nNAME=evil", "K=x [DATA] NAME=evil\n"},
        {"kanji", "完成", "K=\x8a\xae\x90\xac\n"},
        {"unmappable", "a😀b", "K=a?b\n"},
        {"integer style", "0x0A", "K=0x0A\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        ini.WriteString("S", "K", c.value);
        EXPECT_EQ(ini.ToBytes(), "[S]\n" + c.line);
        EXPECT_FALSE(Parsed(ini.ToBytes()).HasSection("DATA"));
    }
    IniFile typed;
    typed.WriteBool("S", "ON", true);
    typed.WriteBool("S", "OFF", false);
    typed.WriteInteger("S", "NEG", -3);
    typed.WriteColour("S", "BLUE", 0xFF0000);
    EXPECT_EQ(typed.ToBytes(), "[S]\nON=1\nOFF=0\nNEG=-3\nBLUE=16711680\n");
}

TEST(StorageIniWrite, ErasingASectionDropsItsKeysAndKeepsItsPlace) {
    IniFile ini = Parsed("[A]\n0=x\n1=y\n[B]\nK=v\n");
    ini.EraseSection("a");
    EXPECT_FALSE(ini.HasKey("A", "0"));
    EXPECT_FALSE(ini.HasKey("A", "1"));
    EXPECT_TRUE(ini.Keys("A").empty());
    EXPECT_EQ(ini.ReadString("B", "K", ""), "v");
    ini.WriteString("A", "1", "z");
    EXPECT_EQ(ini.ToBytes(), "[A]\n1=z\n\n[B]\nK=v\n");
    ini.EraseSection("NOSUCH");
    EXPECT_FALSE(ini.HasSection("NOSUCH"));
}

TEST(StorageIniFileOnDisk, LoadTellsMissingFromUnreadableAndSaveRoundTrips) {
    TempDir dir;
    IniFile ini;
    EXPECT_EQ(ini.Load(dir.File("none.ini")), ReadStatus::Missing);
    EXPECT_EQ(ini.Load(dir.Path()), ReadStatus::Unreadable);

    ini.WriteString("DATA", "NAME", "山田");
    ASSERT_TRUE(ini.Save(dir.File("a.ini")));
    EXPECT_EQ(ReadBytes(dir.File("a.ini")), "[DATA]\nNAME=\x8e\x52\x93\x63\n");
    IniFile back;
    EXPECT_EQ(back.Load(dir.File("a.ini")), ReadStatus::Read);
    EXPECT_EQ(back.ReadString("DATA", "NAME", ""), "山田");
}

TEST(StorageIniWrite, KeysBeforeAnySectionStayFirst) {
    IniFile ini = Parsed("TOP=1\n[S]\nK=v\n");
    ini.WriteString("S", "L", "w");
    EXPECT_EQ(ini.ToBytes(), "TOP=1\n\n[S]\nK=v\nL=w\n");
}

// Skipping sections while parsing must give what erasing them after a full
// parse gives, comments and odd lines included.
TEST(StorageIniParseWithout, MatchesAFullParseFollowedByErasingTheSections) {
    const std::vector<std::string> skipped = {"3x3", "2x2"};
    std::vector<std::string> texts = {
        "",
        "[3x3]\n0=a\n1=b\n",
        "; file notes\n[3x3]\n0=a\n; about 1\n1=b\n; about NOTES\n\n[NOTES]\nWHO=me\n",
        "[FEWEST]\nX=1\n[3X3]\n0=a\n[ 2x2 ]\r\n0=b\r\n; trailing comment\r\n",
        "[3x3]\n0=a\n[FEWEST]\nSCRAMBLE=R\n[3x3]\n1=b\n# hash comment\n[5x5]\n0=c\n",
        "[3x3\n0=a\n[3x3] trailing text\nK=v\n[x]=y\nno equals sign\n=novalue\n",
        "TOP=1\n[2x2]\n0=a\r1=b\r[4x4]\r0=c\r",
        std::string("[3x3]\n0=a\n[4x4]\n0=b\0[5x5]\n0=c\n",
                    sizeof "[3x3]\n0=a\n[4x4]\n0=b\0[5x5]\n0=c\n" - 1),
    };
    for (unsigned seed = 1; seed <= 20; ++seed) texts.push_back(RandomBytes(2048, seed));
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Noise made of the characters that matter to the parser.
        std::mt19937 gen(seed);
        const std::string alphabet = "[]=;#\n\r \t3x2Sab";
        std::string s;
        for (int i = 0; i < 400; ++i) s += alphabet[gen() % alphabet.size()];
        texts.push_back("[3x3]\n" + s + "\n[2x2]\n" + s);
    }
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Well-formed headers but every other kind of line, in any order.
        std::mt19937 gen(seed);
        const char* lines[] = {
            "[3x3]",    "[ 2X2 ]",   "[FEWEST]",  "[NOTES] tail",         "[]", "0=a", "K = v ",
            "=novalue", "junk line", "; comment", "  # indented comment", "",   "   ", "\t[5x5]",
            "x=[y]"};
        const char* breaks[] = {"\n", "\r\n", "\r"};
        std::string s;
        for (int i = 0; i < 40; ++i) s += std::string(lines[gen() % 15]) + breaks[gen() % 3];
        texts.push_back(s);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        IniFile full = Parsed(texts[i]);
        for (const auto& s : skipped) full.EraseSection(s);
        IniFile quick;
        quick.ParseWithout(texts[i], skipped);
        for (IniFile* ini : {&full, &quick}) {
            for (const auto& s : skipped) ini->WriteString(s, "NEW", "1");
        }
        EXPECT_EQ(quick.ToBytes(), full.ToBytes());
    }
}

TEST(StorageIniList, ReadsUpToTheFirstGapAndTheFirstOfDuplicates) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"plain", "[S]\n0=a\n1=b\n2=c\n", {"a", "b", "c"}},
        {"gap", "[S]\n0=a\n1=b\n3=d\n", {"a", "b"}},
        {"empty value ends it", "[S]\n0=a\n1=  \n2=c\n", {"a"}},
        {"missing zero", "[S]\n1=a\n", {}},
        {"no section", "[T]\n0=a\n", {}},
        {"file order does not matter", "[S]\n2=c\nX=y\n0=a\n1=b\n", {"a", "b", "c"}},
        {"duplicates read as the first", "[S]\n0=a\n0=z\n1=b\n[s]\n1=y\n", {"a", "b"}},
        {"leading zero is another key", "[S]\n0=a\n01=b\n", {"a"}},
        {"values trimmed and cut",
         "[S]\n0=  a b  \n1=" + std::string(3000, 'q') + "\n",
         {"a b", std::string(2047, 'q')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = Parsed(c.text);
        EXPECT_EQ(ini.ReadList("S"), c.values);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(ini.ReadString("S", std::to_string(i), ""), c.values[i]);
    }
}

TEST(StorageIniList, WritingReplacesEveryNumberedKeyAndReadsBackThroughEveryAccessor) {
    IniFile ini = Parsed("[S]\nA=1\n0=old\n5=old\n01=kept\n[T]\nB=2\n");
    ini.WriteList("s", {"x", "y\nz", "完成"});
    EXPECT_EQ(ini.ToBytes(), "[S]\nA=1\n01=kept\n0=x\n1=y z\n2=\x8a\xae\x90\xac\n\n[T]\nB=2\n");
    EXPECT_EQ(ini.ReadList("S"), (std::vector<std::string>{"x", "y z", "完成"}));
    EXPECT_EQ(ini.ReadString("S", "1", ""), "y z");
    EXPECT_TRUE(ini.HasKey("S", "2"));
    EXPECT_FALSE(ini.HasKey("S", "5"));
    EXPECT_EQ(ini.Keys("S"), (std::vector<std::string>{"A", "01", "0", "1", "2"}));

    // Single writes land in the list rather than beside it.
    ini.WriteString("S", "1", "Y");
    ini.WriteString("S", "3", "w");
    EXPECT_EQ(ini.ReadList("S"), (std::vector<std::string>{"x", "Y", "完成", "w"}));
    EXPECT_EQ(Parsed(ini.ToBytes()).ReadList("S"), ini.ReadList("S"));

    ini.WriteList("NEW", {"n"});
    EXPECT_EQ(Parsed(ini.ToBytes()).ReadString("NEW", "0", ""), "n");
    ini.EraseSection("S");
    EXPECT_TRUE(ini.ReadList("S").empty());
    EXPECT_FALSE(ini.HasKey("S", "0"));
    ini.Parse("[S]\n0=fresh\n");
    EXPECT_EQ(ini.ReadList("S"), (std::vector<std::string>{"fresh"}));
}

TEST(StorageIniList, BorrowedListsWriteLikeCopiedOnes) {
    const std::vector<std::string> values = {"12.34 : R U", "a\nb", "完成", "", "after empty"};
    IniFile copied = Parsed("[S]\nK=v\n3=old\n");
    IniFile borrowed = Parsed("[S]\nK=v\n3=old\n");
    copied.WriteList("S", values);
    borrowed.WriteListBorrowed("S", values.size(),
                               [&values](std::size_t i) { return std::string_view(values[i]); });
    EXPECT_EQ(borrowed.ToBytes(), copied.ToBytes());
    EXPECT_EQ(borrowed.ToBytes(),
              "[S]\nK=v\n0=12.34 : R U\n1=a b\n2=\x8a\xae\x90\xac\n3=\n4=after empty\n");
    EXPECT_EQ(borrowed.ReadList("S"), (std::vector<std::string>{"12.34 : R U", "a b", "完成"}));
}

// A header line without its bracket is closed at its line's end, so the
// records under it keep their section; written back it stays the same.
TEST(StorageIniRead, AHeaderLineWithoutItsBracketIsClosedAndWritingBackIsStable) {
    struct Case {
        const char* name;
        const char* text;
        const char* section;  // where N=1 lands
        const char* written;
    };
    const Case cases[] = {
        {"after a section", "[A]\nK=1\n[DA\nB]\nN=1\n", "DA", "[A]\nK=1\n\n[DA]\nN=1\n"},
        {"with CRLF", "[A]\r\nK=1\r\n  [DA\r\nN=1\r\n", "DA", "[A]\nK=1\n\n[DA]\nN=1\n"},
        {"before any section", "[DA\nN=1\n[C]\nM=2\n", "DA", "[DA]\nN=1\n\n[C]\nM=2\n"},
        {"before a good header", "[A]\n[DA\n[B]\nN=1\n", "B", "[A]\n\n[DA]\n\n[B]\nN=1\n"},
        {"after an empty header", "[]\n[A]\r\nN=1\n", "A", "[A]\nN=1\n"},
        {"comment of an empty header", ";c\n[]\n[A]\nN=1\n", "A", ";c\n[A]\nN=1\n"},
        {"mark in a broken header", "\xef\xbb\xbf[DA\nN=1\n", "DA", "[DA]\nN=1\n"},
        {"two marks before a broken header", "\xef\xbb\xbf\xef\xbb\xbf[DA\nN=1\n", "DA",
         "[DA]\nN=1\n"},
        {"two marks before a comment", "\xef\xbb\xbf\xef\xbb\xbf;c\r\n[DA]\nN=1\n", "DA",
         ";c\n[DA]\nN=1\n"},
        {"mark before a key", "N=1\n\xef\xbb\xbf[B]K=2\n", "", "N=1\n\xef\xbb\xbf[B]K=2\n"},
        {"mark before the first key", "\n\xef\xbb\xbf[B]K=2\nN=1\n", "",
         "\n\xef\xbb\xbf[B]K=2\nN=1\n"},
        {"UTF-16 mark before the first key", "\xef\xbb\xbf]\n\xff\xfeK=2\nN=1\n", "",
         "\n\xff\xfeK=2\nN=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = Parsed(c.text);
        EXPECT_EQ(ini.ReadString(c.section, "N", ""), "1");
        for (const std::string& section : ini.Sections())
            EXPECT_EQ(section.find_first_of("\r\n"), std::string::npos) << section;
        const std::string once = ini.ToBytes();
        EXPECT_EQ(once, c.written);
        EXPECT_EQ(Parsed(once).ToBytes(), once);

        // The list reader reads the text as the full parse does, marks and all.
        std::string clean;
        const std::string_view text = c.text;
        IniFile listed;
        listed.ParseHandingOutLists(RepairFileText(text, clean).Any() ? clean : text, {"A"},
                                    [](std::size_t, std::size_t, std::string_view) {});
        EXPECT_EQ(listed.ReadString(c.section, "N", ""), "1");
        EXPECT_EQ(listed.ToBytes(), once);
    }
}

TEST(StorageIniWrite, ACommentWithNothingAfterItIsNotWrittenToVanishLater) {
    // The parser drops a comment that no entry follows; written, it would
    // vanish only at the next read, so the bytes would change once more.
    for (const char* text : {";c\n[]\n", "\xef\xbb\xbf\r\n;c\r[\r]\n"}) {
        const std::string once = Parsed(text).ToBytes();
        EXPECT_EQ(once, "") << text;
        EXPECT_EQ(Parsed(once).ToBytes(), once);
    }
}
