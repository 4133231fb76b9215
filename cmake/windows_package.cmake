# A Windows build's install and package. "cmake --install" strips the DLL
# and repgen.exe and keeps their debug information beside them
# (librepgen.dll.debug, repgen.exe.debug, which a debugger finds through the
# link the stripped file carries). "cpack -G ZIP" in the build folder makes
# repgen-<version>-win64.zip with bin/, lib/, include/ and share/ at its top,
# the stripped files without their debug information.

set(repgen_stripped ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:repgen>)
if(TARGET repgen_command)
  list(APPEND repgen_stripped ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:repgen_command>)
endif()
install(CODE "
  foreach(file ${repgen_stripped})
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\")
    get_filename_component(name \"\${file}\" NAME)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \"\${file}\" \"\${file}.debug\"
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-all \"--add-gnu-debuglink=\${file}.debug\" \"\${file}\"
                    COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS \"Stripped: \${file}, its debug information in \${name}.debug\")
  endforeach()
")

# repgen.exe carries libxlsxwriter (and the code it bundles) inside: its
# copyright and licences go with it, from the source package it was built
# from (scripts/test-windows keeps Debian's copyright file beside the build).
set(repgen_xlsxwriter_copyright ${REPGEN_XLSXWRITER_PREFIX}/share/doc/libxlsxwriter/copyright)
if(TARGET repgen_command AND REPGEN_WORKBOOKS AND EXISTS ${repgen_xlsxwriter_copyright})
  install(FILES ${repgen_xlsxwriter_copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME libxlsxwriter.copyright)
endif()

set(CPACK_PACKAGE_NAME repgen)
set(CPACK_PACKAGE_VENDOR "repgen")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML reports of a process-plant cost estimate")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME repgen-${PROJECT_VERSION}-win64)
# The folders at the top of the archive, to unpack where the files go.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The debug information stays out of the archive.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/windows_package_debug.cmake)
include(CPack)
