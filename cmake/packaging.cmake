if(WIN32)
  # A Windows build's package is a ZIP archive.
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
  return()
endif()

# "cpack -G DEB" in a build configured for /usr makes Debian's three
# packages of repgen, one per install component (cmake/install.cmake):
#   librepgen1     the shared library
#   librepgen-dev  what building a host against it needs
#   repgen         the command, its template and the example plant
#   cmake -S . -B build-deb -DCMAKE_INSTALL_PREFIX=/usr -DREPGEN_TESTS=OFF
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)
# Two builds of the same sources give the same packages, byte for byte, when
# SOURCE_DATE_EPOCH is set (scripts/package-debian sets it from the last commit).
set(REPGEN_MAINTAINER "repgen developers <maintainers@repgen.invalid>" CACHE STRING
  "The maintainer named in the packages' control data and Debian changelogs")
set(REPGEN_DEBIAN_REVISION 1 CACHE STRING "The Debian revision of the packages' version")

set(CPACK_PACKAGE_NAME repgen)
set(CPACK_PACKAGE_VENDOR "The repgen developers")
set(CPACK_PACKAGE_CONTACT "${REPGEN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description is its own (the first line its summary).
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The debug information stays in the build folder.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library development command)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${REPGEN_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(debian_version ${PROJECT_VERSION}-${REPGEN_DEBIAN_REVISION})

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME librepgen${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_MULTIARCH same)
string(CONCAT CPACK_DEBIAN_LIBRARY_DESCRIPTION
  "HTML reports of a process-plant cost estimate (library)\n"
  "librepgen writes the HTML reports of a process-plant cost estimate from\n"
  "the object stores of a host application, shaped by a template that cost\n"
  "engineers edit.\n"
  ".\n"
  "This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME librepgen-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_MULTIARCH same)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME} (= ${debian_version})")
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "HTML reports of a process-plant cost estimate (development files)\n"
  "librepgen writes the HTML reports of a process-plant cost estimate from\n"
  "the object stores of a host application, shaped by a template that cost\n"
  "engineers edit.\n"
  ".\n"
  "This package holds the C header, the CMake package, the pkg-config file\n"
  "and example hosts.")

set(CPACK_DEBIAN_COMMAND_PACKAGE_NAME repgen)
set(CPACK_DEBIAN_COMMAND_PACKAGE_SECTION utils)
string(CONCAT CPACK_DEBIAN_COMMAND_DESCRIPTION
  "HTML reports of a process-plant cost estimate from a project file\n"
  "The repgen command writes the HTML reports of a process-plant cost\n"
  "estimate from a project file in JSON, shaped by a template that cost\n"
  "engineers edit, and prints them to PDF or exports the estimate as a\n"
  "workbook.\n"
  ".\n"
  "This package holds the command, its manual page, the default template and\n"
  "an example plant.")

if(REPGEN_DEBIAN_PACKAGES)
  # The library's package says which package a program built against it
  # needs (shlibs), and has ldconfig run through dpkg's trigger rather than
  # maintainer scripts.
  set(control ${CMAKE_BINARY_DIR}/debian/library)
  file(WRITE ${control}/shlibs
    "librepgen ${PROJECT_VERSION_MAJOR} ${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME} (>= ${PROJECT_VERSION})\n")
  file(WRITE ${control}/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${control}/shlibs ${control}/triggers)
  # The maintainer scripts that CPack adds to call ldconfig as well are
  # taken out of the finished package.
  find_program(REPGEN_DPKG_DEB dpkg-deb REQUIRED)
  set(CPACK_REPGEN_DPKG_DEB ${REPGEN_DPKG_DEB})
  set(CPACK_REPGEN_LIBRARY_DEB ${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_ldconfig_trigger.cmake)

  # Every package has its copyright file, in Debian's machine-readable form,
  # and its changelog made from CHANGELOG.md.
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
  string(REGEX REPLACE "^MIT License\n\n(Copyright \\(c\\) )?([^\n]*)\n\n" "" licence_text "${licence}")
  set(licence_holder "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "\n+$" "" licence_text "${licence_text}")
  string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
  string(REGEX REPLACE "\n" "\n " licence_text "${licence_text}")
  file(WRITE ${CMAKE_BINARY_DIR}/debian/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: repgen\n"
    "\n"
    "Files: *\n"
    "Copyright: ${licence_holder}\n"
    "License: Expat\n"
    "\n"
    "License: Expat\n"
    " ${licence_text}\n")
  set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_SOURCE_DIR}/CHANGELOG.md
            -DOUT=${CMAKE_BINARY_DIR}/debian/changelog.Debian -DSOURCE=repgen
            -DREVISION=${REPGEN_DEBIAN_REVISION} -DMAINTAINER=${REPGEN_MAINTAINER}
            -P ${CMAKE_SOURCE_DIR}/cmake/debian_changelog.cmake
    COMMAND ${REPGEN_GZIP} -9nf ${CMAKE_BINARY_DIR}/debian/changelog.Debian
    DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/cmake/debian_changelog.cmake
    COMMENT "Writing the Debian changelog"
    VERBATIM)
  add_custom_target(repgen_debian_changelog ALL DEPENDS ${changelog})
  # Lintian's initial-upload-closes-no-bugs asks a first upload to Debian to
  # close the bug that asked for the package. These packages are not uploaded
  # to Debian's archive, so there is no such bug: each package says so.
  file(WRITE ${CMAKE_BINARY_DIR}/debian/lintian-overrides
    "# Not uploaded to Debian's archive: no bug asked for this package.\n"
    "initial-upload-closes-no-bugs\n")
  foreach(component library development command)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${changelog}
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
    install(FILES ${CMAKE_BINARY_DIR}/debian/lintian-overrides
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
      COMPONENT ${component})
  endforeach()
endif()

include(CPack)
