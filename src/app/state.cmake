target_sources(murvo_core PRIVATE PageState.cpp)
