target_sources(murvo_core PRIVATE EditorText.cpp EditorButtons.cpp PageScramble.cpp)
