// stackmat-wav: writes a synthesised recording of a StackMat timer's whole
// solve, for the command-line and end-to-end tests.
//
//   stackmat-wav OUT.wav [--solve MS] [--gen 3|4] [--rate HZ] [--channels N]
//                        [--float] [--inverted] [--amplitude A] [--lead S]
//                        [--dropout S]
// --dropout: the line goes dead for S seconds in the middle of the run.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "support/StackmatSynth.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stackmat-wav OUT.wav [options]\n");
        return 2;
    }
    murvo::test::SynthSpec spec;
    uint32_t solveMs = 12345;
    double dropout = 0;
    int digits = 6;
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : "0";
        if (a == "--solve")
            solveMs = uint32_t(std::atol(next)), ++i;
        else if (a == "--gen")
            digits = std::atoi(next) == 3 ? 5 : 6, ++i;
        else if (a == "--rate")
            spec.rate = std::atoi(next), ++i;
        else if (a == "--channels")
            spec.channels = std::atoi(next), ++i;
        else if (a == "--amplitude")
            spec.amplitude = std::atof(next), ++i;
        else if (a == "--lead")
            spec.lead = std::atof(next), ++i;
        else if (a == "--dropout")
            dropout = std::atof(next), ++i;
        else if (a == "--float")
            spec.type = murvo::SampleType::Float32;
        else if (a == "--inverted")
            spec.inverted = true;
        else {
            std::fprintf(stderr, "stackmat-wav: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    auto packets = murvo::test::WholeSolve(solveMs, digits);
    if (dropout > 0) {
        std::vector<std::size_t> running;
        for (std::size_t i = 0; i < packets.size(); ++i)
            if (packets[i].status == ' ') running.push_back(i);
        if (!running.empty()) packets[running[running.size() / 2]].silenceAfter = dropout;
    }
    const auto synth = murvo::test::Synthesize(packets, spec);
    const auto bytes = murvo::EncodeWave(synth.audio);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out ? 0 : 1;
}
