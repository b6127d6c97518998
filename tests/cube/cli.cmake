# murvo-cli end to end: outputs and exit statuses.
add_test(NAME cube_cli COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli_test.sh $<TARGET_FILE:murvo-cli>)
