# The installed tree as a host application's developers and the command's
# users meet it: installed into a temporary prefix, hosts built against it
# and run; Debian's packages; the man page. A sanitizer build's
# library needs the sanitizer runtime in every host, and a cross build's
# programs do not run here: these belong to native builds without sanitizers.
if(TARGET repgen_command AND NOT REPGEN_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  set(install_check_args ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${CMAKE_INSTALL_LIBDIR}
                         $<LOWER_CASE:$<CONFIG>>)
  add_test(NAME install_consumers
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_COMMAND} ${install_check_args}
            $<TARGET_FILE:example_host> $<TARGET_FILE:repgen_command>)
  # Two builds of the packages of their own, for Debian's /usr.
  add_test(NAME install_debian_package
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_debian_package.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:repgen_command>)
  add_test(NAME install_man_page
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_man_page.sh $<TARGET_FILE:repgen_command>
            ${CMAKE_SOURCE_DIR}/man/repgen.1)
  add_test(NAME install_completion
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_completion.sh $<TARGET_FILE:repgen_command>)
  set_tests_properties(install_consumers install_debian_package install_man_page install_completion
    PROPERTIES LABELS install TIMEOUT 300)
  set_tests_properties(install_debian_package PROPERTIES TIMEOUT 1200)
endif()

# A Windows build's install and ZIP archive are looked at here; what they
# hold runs under Wine in the other tests.
if(WIN32 AND TARGET repgen_command)
  add_test(NAME install_windows_package
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_windows_package.sh ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND}
            ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${CMAKE_OBJDUMP} ${PROJECT_VERSION}
            $<LOWER_CASE:$<CONFIG>>)
  # cpack first brings the build up to date: alone, so that no other test
  # reads a program while it is linked again.
  set_tests_properties(install_windows_package PROPERTIES LABELS install TIMEOUT 300 RUN_SERIAL ON)
endif()
