#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "stackmat/WaveFile.h"

namespace murvo {
namespace {

void Le(std::vector<std::byte>& b, uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(std::byte((v >> (8 * i)) & 0xFF));
}
void Tag(std::vector<std::byte>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::byte(t[i]));
}

// A WAVE file from its parts; sizes are given as stated in the headers.
struct Chunk {
    const char* tag;
    std::vector<std::byte> body;
    uint32_t statedSize = UINT32_MAX;  // the body's size unless set
};

std::vector<std::byte> Fmt(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits,
                           uint16_t subEncoding = 0) {
    std::vector<std::byte> b;
    Le(b, encoding, 2);
    Le(b, channels, 2);
    Le(b, rate, 4);
    Le(b, rate * channels * bits / 8, 4);
    Le(b, channels * bits / 8, 2);
    Le(b, bits, 2);
    if (encoding == 0xFFFE) {
        Le(b, 22, 2);
        Le(b, bits, 2);
        Le(b, 0, 4);
        Le(b, subEncoding, 2);
        for (int i = 0; i < 14; ++i) b.push_back(std::byte(0));
    }
    return b;
}

std::vector<std::byte> File(const std::vector<Chunk>& chunks, const char* riff = "RIFF",
                            const char* wave = "WAVE") {
    std::vector<std::byte> b;
    Tag(b, riff);
    Le(b, 0, 4);
    Tag(b, wave);
    for (const Chunk& c : chunks) {
        Tag(b, c.tag);
        Le(b, c.statedSize == UINT32_MAX ? uint32_t(c.body.size()) : c.statedSize, 4);
        b.insert(b.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2 && c.statedSize == UINT32_MAX) b.push_back(std::byte(0));
    }
    return b;
}

std::vector<std::byte> Bytes(std::initializer_list<int> v) {
    std::vector<std::byte> b;
    for (int x : v) b.push_back(std::byte(x));
    return b;
}

std::vector<float> Floats(const WaveAudio& a) {
    std::vector<float> f(a.samples.size() / 4);
    std::memcpy(f.data(), a.samples.data(), f.size() * 4);
    return f;
}

TEST(WaveFile, EncodeParseRoundTrip) {
    for (SampleType type : {SampleType::Int16, SampleType::Float32}) {
        WaveAudio a;
        a.format = AudioFormat{22050, 2, type};
        for (int i = 0; i < 64; ++i) a.samples.push_back(std::byte(i * 7));
        const WaveRead r = ParseWave(EncodeWave(a));
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(r.audio.format.sampleRate, 22050);
        EXPECT_EQ(r.audio.format.channels, 2);
        EXPECT_EQ(r.audio.format.type, type);
        EXPECT_EQ(r.audio.samples, a.samples);
    }
}

// Forms a recorder may write, turned into float: full scale is ±1.
TEST(WaveFile, OtherEncodingsBecomeFloat) {
    struct Row {
        const char* name;
        std::vector<std::byte> file;
        std::vector<float> want;
    } const rows[] = {
        {"pcm8",
         File({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", Bytes({0x80, 0xC0, 0x00})}}),
         {0.0f, 0.5f, -1.0f}},
        {"pcm24",
         File({{"fmt ", Fmt(1, 1, 8000, 24)}, {"data", Bytes({0, 0, 0x40, 0, 0, 0x80})}}),
         {0.5f, -1.0f}},
        {"pcm32", File({{"fmt ", Fmt(1, 1, 8000, 32)}, {"data", Bytes({0, 0, 0, 0xC0})}}), {-0.5f}},
        {"extensible_pcm24_after_odd_list_chunk",
         File({{"LIST", Bytes({1, 2, 3})},
               {"fmt ", Fmt(0xFFFE, 1, 8000, 24, 1)},
               {"data", Bytes({0, 0, 0x40})}}),
         {0.5f}},
        {"data_cut_short_keeps_whole_frames",
         File({{"fmt ", Fmt(1, 1, 8000, 24)}, {"data", Bytes({0, 0, 0x40, 0, 0}), 600}}),
         {0.5f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WaveRead r = ParseWave(row.file);
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(r.audio.format.type, SampleType::Float32);
        EXPECT_EQ(Floats(r.audio), row.want);
    }
}

TEST(WaveFile, HostileFilesAreRefusedWithAReason) {
    struct Row {
        const char* name;
        std::vector<std::byte> file;
    } const rows[] = {
        {"empty", {}},
        {"text", Bytes({'h', 'e', 'l', 'l', 'o'})},
        {"riff_not_wave", File({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", {}}}, "RIFF", "AVI ")},
        {"no_format", File({{"data", Bytes({0, 0})}})},
        {"no_data", File({{"fmt ", Fmt(1, 1, 8000, 16)}})},
        {"adpcm", File({{"fmt ", Fmt(2, 1, 8000, 4)}, {"data", Bytes({0, 0})}})},
        {"float64", File({{"fmt ", Fmt(3, 1, 8000, 64)}, {"data", Bytes({0, 0})}})},
        {"no_channels", File({{"fmt ", Fmt(1, 0, 8000, 16)}, {"data", Bytes({0, 0})}})},
        {"format_cut_short", File({{"fmt ", Bytes({1, 0, 1, 0})}, {"data", Bytes({0, 0})}})},
        {"huge_chunk_size", File({{"JUNK", Bytes({0, 0}), 0xFFFFFFF0u}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WaveRead r = ParseWave(row.file);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.reason.empty());
        EXPECT_TRUE(r.audio.samples.empty());
    }
}

TEST(WaveFile, MissingFileHasAReason) {
    const WaveRead r = ReadWave("/nonexistent/murvo-no-such.wav");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "cannot be opened");
}

}  // namespace
}  // namespace murvo
