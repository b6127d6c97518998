target_sources(murvo_core PRIVATE TurnGeometry.cpp Turns.cpp Notation.cpp Random.cpp
                                  ScrambleGenerator.cpp)
