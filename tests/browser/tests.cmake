# The reports in a real browser (the example plant's, one made from hostile
# store texts, two with meta refreshes, one written in two steps, one of odd
# cost cells, a plant of 1,000 items): headless Chromium, driven by playwright-core from npm (run
# "npm ci" in tests/browser first; scripts/test does), and the PDFs of
# repgen report --pdf, read with poppler-utils. Leaves the reports,
# screenshots and PDFs in <build>/test-output/browser. Labelled "browser" so
# that a run can leave it out. A cross build's command is not run by Node.js
# here.
if(TARGET repgen_command AND NOT CMAKE_CROSSCOMPILING)
  find_program(REPGEN_NODE node)
  set(browser_output ${CMAKE_BINARY_DIR}/test-output/browser)
  if(REPGEN_NODE)
    add_test(NAME browser_plant_report
      COMMAND ${REPGEN_NODE} ${CMAKE_CURRENT_LIST_DIR}/check_report.mjs
        --repgen $<TARGET_FILE:repgen_command>
        --project ${CMAKE_SOURCE_DIR}/examples/plant/project.json
        --odd-project ${CMAKE_CURRENT_LIST_DIR}/odd-costs/project.json
        --template ${CMAKE_SOURCE_DIR}/templates/report.html
        --out-dir ${browser_output}
        # Built with the benchmarks (-DREPGEN_BENCH=ON); without it the check
        # says so and leaves the 1,000-item plant out.
        --make-plant ${CMAKE_BINARY_DIR}/bench/make_plant)
    # repgen preview --watch with the page open: it loads each rewrite by
    # itself, and is the plain report after Ctrl-C.
    add_test(NAME browser_watch_reload
      COMMAND ${REPGEN_NODE} ${CMAKE_CURRENT_LIST_DIR}/check_watch_reload.mjs
        --repgen $<TARGET_FILE:repgen_command>
        --template ${CMAKE_SOURCE_DIR}/templates/report.html
        --out-dir ${browser_output})
    set_tests_properties(browser_watch_reload PROPERTIES LABELS browser TIMEOUT 120)
  else()
    add_test(NAME browser_plant_report
      COMMAND sh -c "echo 'browser check: node is not installed (apt-get install nodejs npm)' >&2; exit 1")
  endif()
  set_tests_properties(browser_plant_report PROPERTIES LABELS browser TIMEOUT 300)
endif()
