target_sources(murvo_core PRIVATE TimeText.cpp)
