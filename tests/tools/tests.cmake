# The repgen command's paths: the program run in a process of its own, its
# reports compared with what the library writes for the same settings.
if(TARGET repgen_command)
  # Most PDF tests stand a shell script in for the browser: POSIX only. The
  # stand-in browser program serves the PDF tests on every system.
  # qpdf's library joins a print in parts: POSIX only, as qpdf.
  set(pdf_command_test ${CMAKE_CURRENT_LIST_DIR}/pdf_command_test.cpp
                       ${CMAKE_CURRENT_LIST_DIR}/pdf_parts_test.cpp)
  if(WIN32)
    set(pdf_command_test "")
  endif()
  add_executable(stand_in_browser ${CMAKE_CURRENT_LIST_DIR}/stand_in_browser.cpp)
  target_link_libraries(stand_in_browser PRIVATE nlohmann_json::nlohmann_json)
  add_executable(tools_tests
    ${CMAKE_CURRENT_LIST_DIR}/command_guidance_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_runner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/crash_simulator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/open_report_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_browser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/report_parts_test.cpp
    ${pdf_command_test}
    ${CMAKE_CURRENT_LIST_DIR}/staged_report_file_test.cpp
    ${test_support_sources})
  target_include_directories(tools_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(tools_tests PRIVATE repgen_cli GTest::gtest_main nlohmann_json::nlohmann_json)
  if(NOT WIN32)
    target_link_libraries(tools_tests PRIVATE PkgConfig::QPDF)
  endif()
  target_compile_definitions(tools_tests PRIVATE
    REPGEN_COMMAND="${REPGEN_TARGET_ROOT}$<TARGET_FILE:repgen_command>"
    REPGEN_SOURCE_DIR="${REPGEN_TARGET_ROOT}${CMAKE_SOURCE_DIR}"
    REPGEN_STAND_IN_BROWSER="${REPGEN_TARGET_ROOT}$<TARGET_FILE:stand_in_browser>")
  add_dependencies(tools_tests repgen_command stand_in_browser)
  gtest_discover_tests(tools_tests DISCOVERY_TIMEOUT 60)

  # Reliability by doing it: runs killed part way, two runs at once, a full
  # disk. The plants come from the benchmark's plant generator.
  add_executable(reliability_tests
    ${CMAKE_CURRENT_LIST_DIR}/reliability_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_runner.cpp
    ${CMAKE_SOURCE_DIR}/bench/plant_generator.cpp
    ${CMAKE_SOURCE_DIR}/bench/json_writer.cpp
    ${test_support_sources})
  target_include_directories(reliability_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                       ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(reliability_tests PRIVATE repgen_cli GTest::gtest_main)
  target_compile_definitions(reliability_tests PRIVATE
    REPGEN_COMMAND="${REPGEN_TARGET_ROOT}$<TARGET_FILE:repgen_command>"
    REPGEN_SOURCE_DIR="${REPGEN_TARGET_ROOT}${CMAKE_SOURCE_DIR}"
    $<$<BOOL:${REPGEN_SANITIZE}>:REPGEN_SANITIZED_BUILD>)
  add_dependencies(reliability_tests repgen_command)
  gtest_discover_tests(reliability_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS reliability TIMEOUT 600)
endif()
