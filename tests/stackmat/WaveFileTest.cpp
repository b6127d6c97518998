#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "stackmat/WaveFile.h"
#include "storage/WaveInput.h"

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

// A recorder killed before it wrote the data's size leaves 0 there, or the
// size it meant to reach: the samples up to the end of the file are read.
TEST(WaveFile, DataSizeZeroOrPastTheEndReadsToTheEnd) {
    for (uint32_t stated : {0u, 12u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(stated);
        const WaveRead r = ParseWave(
            File({{"fmt ", Fmt(1, 1, 8000, 24)}, {"data", Bytes({0, 0, 0x40, 0, 0}), stated}}));
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(Floats(r.audio), std::vector<float>{0.5f});
    }
    // A size inside the file stops there: a chunk after the data is not audio.
    const WaveRead r = ParseWave(File(
        {{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Bytes({1, 0, 2, 0})}, {"LIST", Bytes({9, 9})}}));
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.audio.samples, Bytes({1, 0, 2, 0}));
}

class WaveFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/murvo-wave-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const std::vector<std::byte>& bytes) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::string dir_;
};

// Read from a file a piece at a time, frames that straddle the pieces come
// out whole and the same as from memory.
TEST_F(WaveFiles, StreamedInPiecesAsInMemory) {
    std::vector<std::byte> data;
    for (int i = 0; i < 3 * 70000; ++i) data.push_back(std::byte(i * 37 % 251));
    const std::vector<std::byte> file =
        File({{"LIST", Bytes({1, 2, 3})}, {"fmt ", Fmt(0xFFFE, 3, 48000, 24, 1)}, {"data", data}});
    const WaveRead whole = ParseWave(file);
    ASSERT_TRUE(whole.ok) << whole.reason;
    WaveReader reader = OpenWaveFile(Write("big.wav", file));
    ASSERT_TRUE(reader.Ok()) << reader.Reason();
    EXPECT_EQ(reader.Format().channels, 3);
    std::vector<std::byte> streamed;
    int pieces = 0;
    for (auto s = reader.Next(); !s.empty(); s = reader.Next(), ++pieces) {
        EXPECT_EQ(s.size() % (3 * 4), 0u);
        streamed.insert(streamed.end(), s.begin(), s.end());
    }
    EXPECT_TRUE(reader.Ok());
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(streamed, whole.audio.samples);
}

// What is not a regular file is refused without being read: nothing blocks
// and nothing grows.
TEST_F(WaveFiles, NonFilesAreRefusedWithAReason) {
    const std::string fifo = dir_ + "/pipe.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        const char* name;
        std::string path;
        const char* reason;
    } const rows[] = {
        {"missing", dir_ + "/none.wav", "no such file"},
        {"folder", dir_, "cannot be read: "},
        {"device", "/dev/zero", "cannot be read: 通常のファイルではありません。"},
        {"named_pipe", fifo, "cannot be read: 通常のファイルではありません。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WaveRead r = ReadWave(row.path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason.rfind(row.reason, 0), 0u) << r.reason;
        EXPECT_TRUE(r.audio.samples.empty());
    }
}

}  // namespace
}  // namespace murvo
