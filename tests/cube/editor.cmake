murvo_core_test(test_cube_editor EditorTest.cpp PageScrambleTest.cpp NetLayoutTest.cpp)
