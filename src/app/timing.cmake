if(TARGET murvo_ui)
  target_sources(murvo_ui PRIVATE MainTiming.cpp QtPorts.cpp StackKeyFilter.cpp SessionSignals.cpp)
endif()
