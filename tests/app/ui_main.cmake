# The main window and the program entry's lock.
murvo_ui_test(test_ui_main MainWindowTest.cpp)
murvo_ui_test(test_ui_single_instance SingleInstanceTest.cpp)
