# Not a test: the start latency figure printed by bench/timing_bench.sh.
if(TARGET murvo_ui)
  add_executable(timing_latency TimingLatency.cpp)
  target_link_libraries(timing_latency PRIVATE murvo_ui Qt6::Test)
  target_include_directories(timing_latency PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
