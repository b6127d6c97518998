#include "stackmat/WaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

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

void PutLe(std::vector<std::byte>& out, uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out.push_back(std::byte((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::byte(tag[i]));
}

}  // namespace

namespace {

class SpanSource : public ByteSource {
  public:
    explicit SpanSource(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::size_t Read(std::byte* to, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - at_);
        if (n > 0) std::memcpy(to, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    bool Skip(uint64_t size) override {
        if (size > bytes_.size() - at_) {
            at_ = bytes_.size();
            return false;
        }
        at_ += std::size_t(size);
        return true;
    }

  private:
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
};

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

bool ByteSource::Skip(uint64_t size) {
    std::byte scratch[4096];
    while (size > 0) {
        const std::size_t n = Read(scratch, std::size_t(std::min<uint64_t>(size, sizeof scratch)));
        if (n == 0) return false;
        size -= n;
    }
    return true;
}

FdSource::~FdSource() { ::close(fd_); }

std::size_t FdSource::Read(std::byte* to, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, to, size);
        if (n >= 0) return std::size_t(n);
        if (errno == EINTR) continue;
        error_ = std::strerror(errno);
        return 0;
    }
}

bool FdSource::Skip(uint64_t size) {
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    struct stat st {};
    if (at < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return ByteSource::Skip(size);
    if (uint64_t(st.st_size - at) < size) {
        ::lseek(fd_, 0, SEEK_END);
        return false;
    }
    return ::lseek(fd_, off_t(size), SEEK_CUR) >= 0;
}

WaveReader::WaveReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {
    ReadHeader();
}

WaveReader::WaveReader(std::string refusal) : reason_(std::move(refusal)) {}

bool WaveReader::Fail(std::string reason) {
    reason_ = source_->Error().empty() ? std::move(reason) : "cannot be read: " + source_->Error();
    return false;
}

void WaveReader::ReadHeader() {
    // Reads exactly n bytes, or fewer at the end.
    const auto read = [this](std::byte* to, std::size_t n) {
        std::size_t got = 0;
        while (got < n) {
            const std::size_t k = source_->Read(to + got, n - got);
            if (k == 0) break;
            got += k;
        }
        return got;
    };
    std::byte head[12];
    const std::span<const std::byte> h(head, read(head, 12));
    if (!Tag(h, 0, "RIFF") || !Tag(h, 8, "WAVE")) {
        Fail("not a RIFF/WAVE file");
        return;
    }
    uint16_t encoding = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    for (;;) {
        std::byte chunk[8];
        if (read(chunk, 8) < 8) {
            Fail(haveFormat ? "it has no data chunk" : "it has no format chunk");
            return;
        }
        const uint32_t size = Le(chunk, 4, 4);
        if (Tag(chunk, 0, "fmt ")) {
            std::byte body[40];
            const std::size_t want = std::min<std::size_t>(size, sizeof body);
            const std::span<const std::byte> b(body, read(body, want));
            if (size < 16 || b.size() < 16) {
                Fail("its format chunk is too short");
                return;
            }
            encoding = uint16_t(Le(b, 0, 2));
            channels = uint16_t(Le(b, 2, 2));
            rate = Le(b, 4, 4);
            bits = uint16_t(Le(b, 14, 2));
            if (encoding == kExtensible) {
                if (size < 40 || b.size() < 40) {
                    Fail("its format chunk is too short");
                    return;
                }
                encoding = uint16_t(Le(b, 24, 2));  // the sub-format's first field
            }
            haveFormat = true;
            if (!source_->Skip(uint64_t(size) - b.size() + (size & 1))) {
                Fail("it has no data chunk");
                return;
            }
        } else if (Tag(chunk, 0, "data")) {
            if (!haveFormat) {
                Fail("its data comes before its format");
                return;
            }
            const bool pcm =
                encoding == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = encoding == kFloat && bits == 32;
            if (!pcm && !flt) {
                Fail("its encoding is neither PCM nor 32-bit float");
                return;
            }
            if (channels == 0 || rate == 0) {
                Fail("it has no channel or no rate");
                return;
            }
            format_.sampleRate = int(std::min<uint32_t>(rate, INT32_MAX));
            format_.channels = channels;
            format_.type = pcm && bits == 16 ? SampleType::Int16 : SampleType::Float32;
            floating_ = flt;
            width_ = bits / 8;
            // A size of 0 (a recorder killed before it wrote one) reads to the end.
            left_ = size == 0 ? UINT64_MAX : size;
            return;
        } else if (!source_->Skip(uint64_t(size) + (size & 1))) {  // padded to even sizes
            Fail(haveFormat ? "it has no data chunk" : "it has no format chunk");
            return;
        }
    }
}

std::span<const std::byte> WaveReader::Next() {
    if (!Ok()) return {};
    const std::size_t frame = std::size_t(width_) * std::size_t(format_.channels);
    raw_.resize(std::max(kPiece, 2 * frame));
    std::size_t whole = 0;
    while (whole == 0) {
        const std::size_t room = raw_.size() - held_;
        const auto want = std::size_t(std::min<uint64_t>(room, left_));
        const std::size_t n = want > 0 ? source_->Read(raw_.data() + held_, want) : 0;
        if (n == 0) {
            if (!source_->Error().empty()) reason_ = "cannot be read: " + source_->Error();
            left_ = 0;
            return {};
        }
        left_ -= n;
        held_ += n;
        whole = held_ - held_ % frame;
    }
    const std::span<const std::byte> data(raw_.data(), whole);
    if (format_.type == SampleType::Int16) {
        out_.assign(data.begin(), data.end());
    } else {
        out_.resize(whole / std::size_t(width_) * 4);
        for (std::size_t i = 0, o = 0; i < whole; i += std::size_t(width_), o += 4) {
            float v;
            if (floating_) {
                std::memcpy(&v, data.data() + i, 4);
            } else if (width_ == 1) {
                v = (float(uint8_t(data[i])) - 128.0f) / 128.0f;
            } else {
                // Signed little-endian, shifted up to 32 bits.
                const uint32_t u = Le(data, i, width_) << (32 - 8 * width_);
                v = float(int32_t(u)) / 2147483648.0f;
            }
            std::memcpy(out_.data() + o, &v, 4);
        }
    }
    held_ -= whole;
    std::memmove(raw_.data(), raw_.data() + whole, held_);
    return out_;
}

WaveRead ReadWhole(WaveReader reader) {
    WaveRead r;
    if (reader.Ok()) {
        r.audio.format = reader.Format();
        for (auto s = reader.Next(); !s.empty(); s = reader.Next())
            r.audio.samples.insert(r.audio.samples.end(), s.begin(), s.end());
    }
    r.ok = reader.Ok();
    r.reason = reader.Reason();
    if (!r.ok) r.audio.samples.clear();
    return r;
}

WaveRead ParseWave(std::span<const std::byte> file) {
    return ReadWhole(WaveReader(std::make_unique<SpanSource>(file)));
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
