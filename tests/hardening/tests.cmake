# Bad input end to end: project files, templates and side files that are
# unreadable, malformed, huge, oddly encoded or past the capacities of the
# reports. The program also carries the C interface, so that cases can be
# given as a host gives them.
set(hardening_tests
  capacity_test.cpp
  crlf_files_test.cpp
  document_tags_test.cpp
  host_edges_test.cpp
  item_list_test.cpp
  non_ascii_paths_test.cpp
  project_file_test.cpp
  report_run.cpp
  text_bytes_test.cpp
  unreadable_input_test.cpp)
list(TRANSFORM hardening_tests PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
# Compiled once: the tests also run through a host table (host/tests.cmake).
add_library(hardening_test_objects OBJECT ${hardening_tests} ${CMAKE_SOURCE_DIR}/src/exports.cpp
                                          ${test_support_sources})
target_include_directories(hardening_test_objects PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(hardening_test_objects PRIVATE repgen_core GTest::gtest)
add_executable(hardening_tests $<TARGET_OBJECTS:hardening_test_objects>)
target_link_libraries(hardening_tests PRIVATE repgen_core GTest::gtest_main)
gtest_discover_tests(hardening_tests DISCOVERY_TIMEOUT 60)

# The example report through a host written in C under valgrind's memcheck.
# valgrind and the sanitizers do not mix, so the check belongs to builds
# without them; without valgrind it is skipped. valgrind runs Linux programs
# only.
if(NOT REPGEN_SANITIZE AND NOT WIN32)
  add_executable(valgrind_host ${CMAKE_CURRENT_LIST_DIR}/valgrind_host.c)
  target_link_libraries(valgrind_host PRIVATE repgen)
  add_test(NAME hardening_valgrind
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/valgrind_check.sh $<TARGET_FILE:valgrind_host>
            ${CMAKE_SOURCE_DIR}/examples/plant ${CMAKE_SOURCE_DIR}/templates/report.html)
  set_tests_properties(hardening_valgrind PROPERTIES LABELS valgrind SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()

# Memory that runs out at each allocation of a load, a report and its join,
# in turn: a program of its own, as it replaces operator new.
add_executable(allocation_failure_tests ${CMAKE_CURRENT_LIST_DIR}/allocation_failure_test.cpp
               ${CMAKE_SOURCE_DIR}/src/exports.cpp
               ${test_support_sources})
target_include_directories(allocation_failure_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(allocation_failure_tests PRIVATE repgen_core GTest::gtest_main)
target_compile_definitions(allocation_failure_tests PRIVATE
  REPGEN_EXAMPLE_PLANT="${REPGEN_TARGET_ROOT}${CMAKE_SOURCE_DIR}/examples/plant"
  REPGEN_DEFAULT_TEMPLATE="${REPGEN_TARGET_ROOT}${CMAKE_SOURCE_DIR}/templates/report.html")
gtest_discover_tests(allocation_failure_tests DISCOVERY_TIMEOUT 60)
