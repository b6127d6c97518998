murvo_core_test(test_storage_ini Cp932Test.cpp IniFileTest.cpp SafeFileTest.cpp)
murvo_core_test(test_storage_files SettingsFileTest.cpp RecordDataTest.cpp ScrambleFileTest.cpp)

# The read-only cases skip themselves under root; run them once more as an
# unprivileged user so they always count.
add_test(NAME storage_read_only_as_user
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/as-unprivileged.sh $<TARGET_FILE:test_storage_ini>
                 --gtest_filter=*ReadOnly*)
add_test(NAME storage_read_only_save_as_user
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/as-unprivileged.sh $<TARGET_FILE:test_storage_files>
                 --gtest_filter=*ReadOnly*)
set_tests_properties(storage_read_only_as_user storage_read_only_save_as_user
                     PROPERTIES FAIL_REGULAR_EXPRESSION "SKIPPED")
