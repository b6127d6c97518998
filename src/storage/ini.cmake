# File layer: CP932 text, INI files, settings, record data, scramble files.
target_sources(murvo_core PRIVATE Cp932.cpp SafeFile.cpp IniFile.cpp FilePaths.cpp SettingsFile.cpp
                                  RecordData.cpp ScrambleFile.cpp)
