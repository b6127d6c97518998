murvo_core_test(test_storage_ini Cp932Test.cpp IniFileTest.cpp SafeFileTest.cpp)
murvo_core_test(test_storage_files SettingsFileTest.cpp RecordDataTest.cpp ScrambleFileTest.cpp)
