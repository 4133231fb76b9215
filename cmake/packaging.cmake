if(WIN32)
  # A Windows build's package is a ZIP archive.
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
  return()
endif()

# "cpack -G DEB" in the build folder makes repgen_<version>_<arch>.deb of
# everything "cmake --install" installs, under /usr. dpkg-shlibdeps finds
# what the library and the command need (libc, libstdc++, libgcc).
set(CPACK_PACKAGE_NAME repgen)
set(CPACK_PACKAGE_VENDOR "repgen")
set(CPACK_PACKAGE_CONTACT "repgen maintainers <repgen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML reports of a process-plant cost estimate")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "librepgen writes the HTML reports of a process-plant cost estimate from\n"
  "the object stores of a host application, shaped by a template that cost\n"
  "engineers edit. The repgen command writes them from a project file.\n"
  "With the C header, the CMake package and the pkg-config file.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The debug information stays in the build folder.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shlibs file, so that packages built against this one depend on it, and
# ldconfig run when the library comes and goes.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
