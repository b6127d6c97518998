murvo_core_test(test_cube_turns TurnTablesTest.cpp TurnsTest.cpp)
