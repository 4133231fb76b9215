# What "cmake --install" puts where (the folders of cmake/install_dirs.cmake):
#   lib/librepgen.so.1.0.0 with the links librepgen.so.1 and librepgen.so
#   include/repgen/repgen.h, bin/repgen, share/man/man1/repgen.1.gz
#   share/repgen/templates/         the default template
#   share/doc/repgen/               the README with its picture, the licence,
#                                   the changelog and the examples (a plant, the hosts)
#   lib/cmake/repgen/               the package for find_package(repgen), target repgen::repgen
#   lib/pkgconfig/repgen.pc         for pkg-config
# On Windows the same rules put librepgen.dll in bin and its import library
# (librepgen.dll.a) and export list (librepgen.def) in lib.
#
# Each file belongs to one of three components, which the Debian packages of
# cmake/packaging.cmake follow:
#   library      the shared library (librepgen1)
#   development  the header, the librepgen.so link, the CMake package,
#                repgen.pc and the host examples (librepgen-dev)
#   command      the command, its man page, the template, the example plant
#                and the README (repgen)

find_program(REPGEN_GZIP gzip REQUIRED)
# The soname carries the major version of the ABI: the exported functions and
# their signatures. A host linked against librepgen.so.1 loads any 1.x.
set_target_properties(repgen PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})

install(TARGETS repgen EXPORT repgenTargets
  RUNTIME COMPONENT library
  LIBRARY COMPONENT library NAMELINK_COMPONENT development
  ARCHIVE COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/repgen/repgen.h ${CMAKE_SOURCE_DIR}/include/repgen/repgen_host.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/repgen COMPONENT development)
if(WIN32)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/librepgen.def DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT development)
endif()

if(TARGET repgen_command)
  install(TARGETS repgen_command COMPONENT command)
  # Compressed as Debian's policy wants it: the most, with no name or time in
  # the header, so that the same page gives the same bytes.
  set(man_page ${CMAKE_BINARY_DIR}/man/repgen.1.gz)
  add_custom_command(OUTPUT ${man_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${REPGEN_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/man/repgen.1 > ${man_page}
    DEPENDS ${CMAKE_SOURCE_DIR}/man/repgen.1
    COMMENT "Compressing the man page")
  add_custom_target(repgen_man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT command)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/templates/ DESTINATION ${REPGEN_INSTALL_TEMPLATEDIR}
  COMPONENT command)

# The README shows the picture of the example report by its path beside it.
# A Debian package says the licence and the changes in files of its own
# (cmake/packaging.cmake), in each package's folder of share/doc.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT command)
if(NOT REPGEN_DEBIAN_PACKAGES)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT command)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/example-report.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT command)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/plant DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
  COMPONENT command)
install(FILES ${CMAKE_SOURCE_DIR}/examples/host/example_host.c
              ${CMAKE_SOURCE_DIR}/examples/host/CMakeLists.txt
  DESTINATION ${REPGEN_INSTALL_DEV_DOCDIR}/examples/host COMPONENT development)
# The hosts that serve their own stores: the plain-C host with its plant data
# and the Python host, as documents to read and build (not as programs).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/hosts DESTINATION ${REPGEN_INSTALL_DEV_DOCDIR}/examples
  COMPONENT development PATTERN __pycache__ EXCLUDE)

# The CMake package: relocatable, found from wherever the tree was installed.
include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/repgenConfig.cmake.in
  ${CMAKE_BINARY_DIR}/install/repgenConfig.cmake
  INSTALL_DESTINATION ${REPGEN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/install/repgenConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(EXPORT repgenTargets NAMESPACE repgen:: DESTINATION ${REPGEN_INSTALL_CMAKEDIR}
  COMPONENT development)
install(FILES ${CMAKE_BINARY_DIR}/install/repgenConfig.cmake
              ${CMAKE_BINARY_DIR}/install/repgenConfigVersion.cmake
  DESTINATION ${REPGEN_INSTALL_CMAKEDIR} COMPONENT development)

# The pkg-config file names the prefix it is installed under, which is known
# only when installing ("cmake --install --prefix", or /usr for a package).
set(REPGEN_PC_PREFIX "@REPGEN_PC_PREFIX@")  # filled in when installing
configure_file(${CMAKE_SOURCE_DIR}/cmake/repgen.pc.in ${CMAKE_BINARY_DIR}/install/repgen.pc.in @ONLY)
install(CODE "
  set(REPGEN_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_BINARY_DIR}/install/repgen.pc.in\" \"${CMAKE_BINARY_DIR}/install/repgen.pc\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/install/repgen.pc\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${REPGEN_INSTALL_PKGCONFIGDIR}\")
" COMPONENT development)

# Shell completion for the command (tools/CMakeLists.txt makes the scripts),
# where bash-completion and zsh look for them.
if(TARGET repgen_completions)
  install(FILES ${REPGEN_COMPLETIONS_DIR}/repgen
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT command)
  install(FILES ${REPGEN_COMPLETIONS_DIR}/_repgen
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT command)
endif()
