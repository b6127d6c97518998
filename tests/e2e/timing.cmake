# Timing a solve with real key events: the program under Xvfb, a private sound server.
if(TARGET murvo)
  foreach(script timing_solve timing_sound)
    add_test(NAME e2e_${script}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script}.sh $<TARGET_FILE:murvo>
                     ${PROJECT_SOURCE_DIR}/resources/Sample.wav)
    set_tests_properties(e2e_${script} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb_keys)
  endforeach()
endif()
