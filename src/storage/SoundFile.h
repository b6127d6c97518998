#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Ports.h"

// Sound settings as the settings dialog and the side tools use them: a path
// that is empty after trimming gives the signal's beep, and so does a file
// that is missing, unreadable or not a WAVE file, so that a signal is never
// silent and never waits on a broken file.
namespace murvo {

// The setting without blanks at its ends; a relative path names a file in
// baseDir (the executable's folder).
std::string ResolveSoundPath(std::string_view setting, const std::string& baseDir);

// A regular file that starts with a RIFF header of the WAVE form. Named pipes
// and folders are not opened.
bool IsWaveFile(const std::string& path);

// Plays the WAVE file a setting names, or the beep: emptyBeep for an empty
// setting (none: silence), the same or the default beep for a broken file.
void PlaySoundSetting(SoundSink& sink, std::string_view setting, const std::string& baseDir,
                      std::optional<Beep> emptyBeep);

}  // namespace murvo
