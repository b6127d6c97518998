target_sources(murvo_core PRIVATE NetLayout.cpp)
