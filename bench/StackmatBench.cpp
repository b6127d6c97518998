// Cost of listening for a StackMat timer: decoding a noisy whole-solve signal
// at the rates and formats a sound card gives. The counter core_share is the
// share of one core that decoding live input takes (CPU seconds per second of
// audio, printed with an SI prefix: 320u is 0.032 %); the listener must stay
// below 0.02. The whole listening thread is measured live by
// tests/e2e/stackmat_solve.sh.
#include <benchmark/benchmark.h>

#include "stackmat/StackmatDecoder.h"
#include "support/StackmatSynth.h"

namespace {

void BM_Decode(benchmark::State& state) {
    murvo::test::SynthSpec spec;
    spec.rate = int(state.range(0));
    spec.channels = int(state.range(1));
    spec.type = state.range(2) ? murvo::SampleType::Float32 : murvo::SampleType::Int16;
    spec.noise = 0.02;
    const auto synth = murvo::test::Synthesize(murvo::test::WholeSolve(3000, 6), spec);
    const double seconds = double(synth.mono.size()) / spec.rate;
    std::size_t packets = 0;
    for (auto _ : state) {
        murvo::StackmatDecoder decoder(synth.audio.format);
        // In pieces of 20 ms, as an audio source delivers them.
        const std::size_t piece = std::size_t(spec.rate / 50) * synth.audio.format.BytesPerFrame();
        const std::span<const std::byte> all(synth.audio.samples);
        for (std::size_t at = 0; at < all.size(); at += piece)
            packets += decoder.Feed(all.subspan(at, std::min(piece, all.size() - at))).size();
    }
    benchmark::DoNotOptimize(packets);
    state.counters["core_share"] =
        benchmark::Counter(double(state.iterations()) * seconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Decode)
    ->ArgNames({"rate", "channels", "float"})
    ->Args({8000, 1, 0})
    ->Args({44100, 1, 0})
    ->Args({48000, 2, 0})
    ->Args({96000, 2, 1})
    ->Unit(benchmark::kMillisecond);
