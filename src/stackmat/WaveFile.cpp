#include "stackmat/WaveFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace murvo {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

uint32_t Le(std::span<const std::byte> b, std::size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | uint32_t(b[at + std::size_t(i)]);
    return v;
}

bool Tag(std::span<const std::byte> b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

WaveRead Fail(std::string reason) {
    WaveRead r;
    r.reason = std::move(reason);
    return r;
}

void PutLe(std::vector<std::byte>& out, uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out.push_back(std::byte((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::byte(tag[i]));
}

}  // namespace

WaveRead ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot be opened");
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail("cannot be read");
    return ParseWave(std::as_bytes(std::span<const char>(raw)));
}

WaveRead ParseWave(std::span<const std::byte> b) {
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return Fail("not a RIFF/WAVE file");
    uint16_t encoding = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t avail = b.size() - body;
        if (Tag(b, at, "fmt ")) {
            if (size < 16 || avail < 16) return Fail("its format chunk is too short");
            encoding = uint16_t(Le(b, body, 2));
            channels = uint16_t(Le(b, body + 2, 2));
            rate = Le(b, body + 4, 4);
            bits = uint16_t(Le(b, body + 14, 2));
            if (encoding == kExtensible) {
                if (size < 40 || avail < 40) return Fail("its format chunk is too short");
                encoding = uint16_t(Le(b, body + 24, 2));  // the sub-format's first field
            }
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) return Fail("its data comes before its format");
            const bool pcm =
                encoding == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = encoding == kFloat && bits == 32;
            if (!pcm && !flt) return Fail("its encoding is neither PCM nor 32-bit float");
            if (channels == 0 || rate == 0) return Fail("it has no channel or no rate");
            const std::size_t width = bits / 8;
            const std::size_t frame = width * channels;
            std::size_t length = std::min<std::size_t>(size, avail);
            length -= length % frame;
            const std::span<const std::byte> data = b.subspan(body, length);

            WaveRead r;
            r.ok = true;
            r.audio.format.sampleRate = int(rate);
            r.audio.format.channels = channels;
            if (pcm && bits == 16) {
                r.audio.format.type = SampleType::Int16;
                r.audio.samples.assign(data.begin(), data.end());
                return r;
            }
            r.audio.format.type = SampleType::Float32;
            r.audio.samples.resize(length / width * 4);
            for (std::size_t i = 0, o = 0; i < length; i += width, o += 4) {
                float v;
                if (flt) {
                    std::memcpy(&v, data.data() + i, 4);
                } else if (bits == 8) {
                    v = (float(uint8_t(data[i])) - 128.0f) / 128.0f;
                } else {
                    // Signed little-endian, shifted up to 32 bits.
                    const uint32_t u = Le(data, i, int(width)) << (32 - bits);
                    v = float(int32_t(u)) / 2147483648.0f;
                }
                std::memcpy(r.audio.samples.data() + o, &v, 4);
            }
            return r;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Fail(haveFormat ? "it has no data chunk" : "it has no format chunk");
}

std::vector<std::byte> EncodeWave(const WaveAudio& audio) {
    const AudioFormat& f = audio.format;
    const bool flt = f.type == SampleType::Float32;
    const uint32_t width = flt ? 4 : 2;
    const auto dataSize = uint32_t(audio.samples.size());
    std::vector<std::byte> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    PutLe(out, 36 + dataSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, flt ? kFloat : kPcm, 2);
    PutLe(out, uint32_t(f.channels), 2);
    PutLe(out, uint32_t(f.sampleRate), 4);
    PutLe(out, uint32_t(f.sampleRate) * width * uint32_t(f.channels), 4);
    PutLe(out, width * uint32_t(f.channels), 2);
    PutLe(out, width * 8, 2);
    PutTag(out, "data");
    PutLe(out, dataSize, 4);
    out.insert(out.end(), audio.samples.begin(), audio.samples.end());
    return out;
}

}  // namespace murvo
