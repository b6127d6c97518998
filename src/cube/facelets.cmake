target_sources(murvo_core PRIVATE FaceColours.cpp FaceletState.cpp)
