// Sound settings: a broken or missing file gives the beep, never silence.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "storage/SoundFile.h"
#include "storage/TempDir.h"
#include "support/FakePorts.h"

using namespace murvo;
using murvo::testing::RecordingSound;

namespace {

const std::string kWave = std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(24, '\0');

}  // namespace

TEST(StorageSound, PlaysAWaveOrTheBeep) {
    TempDir dir;
    WriteBytes(dir.File("ok.wav"), kWave);
    WriteBytes(dir.File("text.wav"), "not a sound at all");
    WriteBytes(dir.File("short.wav"), "RIFF");
    ASSERT_EQ(mkfifo(dir.File("pipe.wav").c_str(), 0600), 0);
    const struct {
        const char* setting;
        std::optional<Beep> emptyBeep;
        std::string wave;  // expected file played, or empty
        std::vector<Beep> beeps;
    } rows[] = {
        {"ok.wav", Beep::Warning, dir.File("ok.wav"), {}},
        {"  ok.wav ", std::nullopt, dir.File("ok.wav"), {}},
        {"", Beep::Warning, "", {Beep::Warning}},
        {"   ", std::nullopt, "", {}},
        {"text.wav", Beep::Information, "", {Beep::Information}},
        {"short.wav", std::nullopt, "", {Beep::Default}},
        {"missing.wav", Beep::Default, "", {Beep::Default}},
        {"pipe.wav", Beep::Default, "", {Beep::Default}},
        {".", Beep::Default, "", {Beep::Default}},
    };
    for (const auto& r : rows) {
        RecordingSound sound;
        PlaySoundSetting(sound, r.setting, dir.Path(), r.emptyBeep);
        EXPECT_EQ(sound.waves,
                  r.wave.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.wave})
            << r.setting;
        EXPECT_EQ(sound.beeps, r.beeps) << r.setting;
    }
}

TEST(StorageSound, AbsolutePathsStayAndRelativeOnesResolveBesideTheProgram) {
    EXPECT_EQ(ResolveSoundPath(" /a/b.wav ", "/opt/m"), "/a/b.wav");
    EXPECT_EQ(ResolveSoundPath("b.wav", "/opt/m"), "/opt/m/b.wav");
    EXPECT_EQ(ResolveSoundPath("b.wav", "/opt/m/"), "/opt/m/b.wav");
    EXPECT_EQ(ResolveSoundPath("  ", "/opt/m"), "");
}
