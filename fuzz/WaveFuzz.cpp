// The WAVE reader: any bytes give the same result from memory as from a file
// read a piece at a time, whole frames only, and the decoder takes whatever
// samples come out in a format a recording may have.
#include <span>

#include "FuzzSupport.h"
#include "stackmat/StackmatRecording.h"
#include "stackmat/WaveFile.h"
#include "storage/WaveInput.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const WaveRead parsed = ParseWave(std::as_bytes(std::span(data, size)));
    static const std::string path = fuzz::ScratchPath("wave");
    fuzz::WriteScratch(path, fuzz::Text(data, size));
    const WaveRead read = ReadWave(path);
    if (parsed.ok != read.ok || parsed.reason != read.reason ||
        parsed.audio.samples != read.audio.samples)
        fuzz::Fail("a WAVE file reads otherwise from memory than from its file");
    if (!parsed.ok) {
        if (parsed.reason.empty()) fuzz::Fail("a refused WAVE file has no reason");
        return 0;
    }
    const AudioFormat& f = parsed.audio.format;
    if (parsed.audio.samples.size() % f.BytesPerFrame() != 0)
        fuzz::Fail("a WAVE file gives part of a frame");
    if (IsRecordingFormat(f)) (void)DecodeRecording(parsed.audio);
    return 0;
}
