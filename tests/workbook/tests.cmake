# The estimate's workbook read back with openpyxl (Debian's python3-openpyxl,
# which Debian's own python3 sees), as a spreadsheet reads it.
if(TARGET repgen_command)
  add_executable(workbook_tests ${CMAKE_CURRENT_LIST_DIR}/estimate_workbook_test.cpp)
  target_link_libraries(workbook_tests PRIVATE repgen_cli GTest::gtest_main)
  # A cross build may go without libxlsxwriter (tools/CMakeLists.txt).
  if(NOT REPGEN_WORKBOOKS)
    target_compile_definitions(workbook_tests PRIVATE REPGEN_WITHOUT_XLSXWRITER)
  endif()
  gtest_discover_tests(workbook_tests DISCOVERY_TIMEOUT 60)
  add_executable(workbook_sheet_writer ${CMAKE_CURRENT_LIST_DIR}/sheet_writer.cpp)
  target_link_libraries(workbook_sheet_writer PRIVATE repgen_cli)
  # Read back by the build machine's Python; a Windows build's workbooks are
  # compared with the Linux build's by scripts/test-windows.
  if(NOT CMAKE_CROSSCOMPILING)
    # With the bench tools, the test kills an export of a bench plant.
    set(workbook_plant_tool "")
    if(REPGEN_BENCH)
      set(workbook_plant_tool $<TARGET_FILE:make_plant>)
    endif()
    find_program(REPGEN_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    add_test(NAME workbook_read_back
      COMMAND ${REPGEN_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/read_back.py
        $<TARGET_FILE:repgen_command> $<TARGET_FILE:workbook_sheet_writer> ${CMAKE_SOURCE_DIR}
        ${CMAKE_CURRENT_BINARY_DIR}/workbook_read_back ${workbook_plant_tool})
    set_tests_properties(workbook_read_back PROPERTIES LABELS workbook)
    # LibreOffice re-totals the workbook; without it the test says it was
    # skipped, and why.
    add_test(NAME workbook_recalculate
      COMMAND ${REPGEN_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/recalculate.py
        $<TARGET_FILE:repgen_command> ${CMAKE_SOURCE_DIR}
        ${CMAKE_CURRENT_BINARY_DIR}/workbook_recalculate ${workbook_plant_tool})
    set_tests_properties(workbook_recalculate PROPERTIES LABELS workbook SKIP_RETURN_CODE 77
      TIMEOUT 600)
  endif()
endif()
