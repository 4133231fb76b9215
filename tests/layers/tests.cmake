# The layer check itself, on small trees of its own: it must refuse what it
# is there to refuse.
add_test(NAME layers_check
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.sh ${CMAKE_COMMAND}
          ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake ${CMAKE_BINARY_DIR}/test-output/layers)
