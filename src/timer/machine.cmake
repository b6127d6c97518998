target_sources(murvo_core PRIVATE TimerMachine.cpp Inspection.cpp)
