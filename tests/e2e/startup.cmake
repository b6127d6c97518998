# Start-up of the real program under Xvfb: window, splash, first scramble,
# single instance, close through the File menu.
if(TARGET murvo)
  add_test(NAME e2e_startup_instance
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/startup_instance.sh $<TARGET_FILE:murvo>
                   ${PROJECT_SOURCE_DIR}/resources/Sample.wav)
  set_tests_properties(e2e_startup_instance PROPERTIES TIMEOUT 120)
endif()
