# The shared library exports the C interface and nothing else, and a host
# written in C can use it.
add_test(NAME abi_exports
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_exports.sh $<TARGET_FILE:repgen> ${CMAKE_SOURCE_DIR}/cmake/exports.map
          ${CMAKE_OBJDUMP})
add_test(NAME abi_c_host
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_c_host.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:example_host>)
# The example plant's report through the C host that serves it from memory,
# and through the Python host, equal to the command's.
if(TARGET repgen_command)
  add_test(NAME abi_memory_host
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_memory_host.sh ${CMAKE_SOURCE_DIR}
            $<TARGET_FILE:repgen_command> ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:memory_host>)
  # Python cannot load a library built with the sanitizers (their runtime
  # must come first), and runs Linux programs only.
  if(NOT WIN32 AND NOT REPGEN_SANITIZE)
    find_package(Python3 COMPONENTS Interpreter)
    if(Python3_FOUND)
      add_test(NAME abi_python_host
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_python_host.sh ${CMAKE_SOURCE_DIR}
                $<TARGET_FILE:repgen_command> ${Python3_EXECUTABLE} $<TARGET_FILE:repgen>)
    endif()
  endif()
endif()
if(WIN32)
  set(windows_programs $<TARGET_FILE:repgen> $<TARGET_FILE:example_host> $<TARGET_FILE:memory_host>)
  if(TARGET repgen_command)
    list(APPEND windows_programs $<TARGET_FILE:repgen_command>)
  endif()
  add_test(NAME abi_windows_imports
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_imports.sh ${CMAKE_OBJDUMP} ${windows_programs})
  set(versioned $<TARGET_FILE:repgen>)
  if(TARGET repgen_command)
    list(APPEND versioned $<TARGET_FILE:repgen_command>)
  endif()
  add_test(NAME abi_windows_dll
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_windows_dll.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:repgen>
            ${CMAKE_SOURCE_DIR}/cmake/librepgen.def ${CMAKE_SOURCE_DIR}/cmake/exports.map
            ${PROJECT_VERSION} ${versioned})
endif()
# A host's mistakes through the shared library, one process per case (under
# the sanitizers in their build): results, messages and files left.
if(NOT WIN32)
  find_package(Threads REQUIRED)
  add_executable(misuse_host ${CMAKE_CURRENT_LIST_DIR}/misuse_host.c)
  target_link_libraries(misuse_host PRIVATE repgen Threads::Threads)
  target_compile_definitions(misuse_host PRIVATE REPGEN_EXPECTED_VERSION="${PROJECT_VERSION}"
                                                 REPGEN_EXPECTED_VERSION_NUMBER=${REPGEN_VERSION_NUMBER})
  add_test(NAME abi_misuse COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_misuse.sh $<TARGET_FILE:misuse_host>)
endif()
