# The repgen command's paths: the program run in a process of its own, its
# reports compared with what the library writes for the same settings.
if(TARGET repgen_command)
  add_executable(tools_tests
    ${CMAKE_CURRENT_LIST_DIR}/command_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/staged_report_file_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/test_support.cpp)
  target_include_directories(tools_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tools_tests PRIVATE repgen_cli GTest::gtest_main)
  target_compile_definitions(tools_tests PRIVATE
    REPGEN_COMMAND="$<TARGET_FILE:repgen_command>"
    REPGEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(tools_tests repgen_command)
  gtest_discover_tests(tools_tests DISCOVERY_TIMEOUT 60)
endif()
