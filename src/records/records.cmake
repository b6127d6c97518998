target_sources(murvo_core PRIVATE Statistics.cpp Recording.cpp Clearing.cpp)
