# Host tables: installing one, the defaults of calls left null, hosts that
# answer badly, and the report tests run a second time through a table that
# hands every call on to our JSON host.
set(host_tests
  bad_answers_test.cpp
  forwarding_host.cpp
  host_table_test.cpp
  plant_run.cpp)
list(TRANSFORM host_tests PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_executable(host_tests ${host_tests} ${CMAKE_SOURCE_DIR}/src/exports.cpp
                          ${CMAKE_SOURCE_DIR}/tests/hardening/report_run.cpp ${test_support_sources})
target_include_directories(host_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                              ${CMAKE_SOURCE_DIR}/tests/hardening)
target_link_libraries(host_tests PRIVATE repgen_core GTest::gtest_main)
target_compile_definitions(host_tests PRIVATE
  REPGEN_EXAMPLES="${REPGEN_TARGET_ROOT}${CMAKE_SOURCE_DIR}/examples"
  REPGEN_TEMPLATES="${REPGEN_TARGET_ROOT}${CMAKE_SOURCE_DIR}/templates")
gtest_discover_tests(host_tests DISCOVERY_TIMEOUT 60)

# Every test of the report areas and of the end-to-end hardening cases, with
# the forwarding table in force: the same compiled tests, linked with the
# environment that installs it.
add_library(through_table_objects OBJECT ${CMAKE_CURRENT_LIST_DIR}/forwarding_host.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/through_table.cpp)
target_include_directories(through_table_objects PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(through_table_objects PRIVATE repgen_core GTest::gtest)
foreach(area template tables costs report hardening)
  if(NOT area STREQUAL "hardening")
    set(libs repgen_${area})
  else()
    set(libs "")
  endif()
  add_executable(${area}_tests_through_table $<TARGET_OBJECTS:${area}_test_objects>
                                             $<TARGET_OBJECTS:through_table_objects>)
  target_link_libraries(${area}_tests_through_table PRIVATE ${libs} repgen_core GTest::gtest_main)
  gtest_discover_tests(${area}_tests_through_table TEST_PREFIX "through_table." DISCOVERY_TIMEOUT 60)
endforeach()
