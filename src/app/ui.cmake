# The main window, splash, about box and help, and the program itself.
if(TARGET murvo_ui)
  target_sources(murvo_ui PRIVATE
    Main.cpp MainActions.cpp MainLayout.cpp MainPages.cpp MovePanel.cpp NetView.cpp
    Lamp.cpp Widgets.cpp Splash.cpp Unit1.cpp HelpWindow.cpp SingleInstance.cpp)
  target_compile_definitions(murvo_ui PRIVATE MURVO_VERSION="${PROJECT_VERSION}")

  add_executable(murvo Murvo.cpp)
  target_link_libraries(murvo PRIVATE murvo_ui)
  install(TARGETS murvo RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/Sample.wav DESTINATION .)
endif()
