# What "cmake --install" puts where (the folders of cmake/install_dirs.cmake):
#   lib/librepgen.so.1.0.0 with the links librepgen.so.1 and librepgen.so
#   include/repgen/repgen.h, bin/repgen, share/man/man1/repgen.1
#   share/repgen/templates/         the default template
#   share/doc/repgen/               the README and the examples (a plant, a C host)
#   lib/cmake/repgen/               the package for find_package(repgen), target repgen::repgen
#   lib/pkgconfig/repgen.pc         for pkg-config
# On Windows the same rules put librepgen.dll in bin and its import library
# (librepgen.dll.a) and export list (librepgen.def) in lib.

# The soname carries the major version of the ABI: the exported functions and
# their signatures. A host linked against librepgen.so.1 loads any 1.x.
set_target_properties(repgen PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})

install(TARGETS repgen EXPORT repgenTargets
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/repgen/repgen.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/repgen)
if(WIN32)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/librepgen.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

if(TARGET repgen_command)
  install(TARGETS repgen_command)
  install(FILES ${CMAKE_SOURCE_DIR}/man/repgen.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/templates/ DESTINATION ${REPGEN_INSTALL_TEMPLATEDIR})

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/plant DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${CMAKE_SOURCE_DIR}/examples/host/example_host.c
              ${CMAKE_SOURCE_DIR}/examples/host/CMakeLists.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/host)

# The CMake package: relocatable, found from wherever the tree was installed.
include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/repgenConfig.cmake.in
  ${CMAKE_BINARY_DIR}/install/repgenConfig.cmake
  INSTALL_DESTINATION ${REPGEN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/install/repgenConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(EXPORT repgenTargets NAMESPACE repgen:: DESTINATION ${REPGEN_INSTALL_CMAKEDIR})
install(FILES ${CMAKE_BINARY_DIR}/install/repgenConfig.cmake
              ${CMAKE_BINARY_DIR}/install/repgenConfigVersion.cmake
  DESTINATION ${REPGEN_INSTALL_CMAKEDIR})

# The pkg-config file names the prefix it is installed under, which is known
# only when installing ("cmake --install --prefix", or /usr for a package).
set(REPGEN_PC_PREFIX "@REPGEN_PC_PREFIX@")  # filled in when installing
configure_file(${CMAKE_SOURCE_DIR}/cmake/repgen.pc.in ${CMAKE_BINARY_DIR}/install/repgen.pc.in @ONLY)
install(CODE "
  set(REPGEN_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_BINARY_DIR}/install/repgen.pc.in\" \"${CMAKE_BINARY_DIR}/install/repgen.pc\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/install/repgen.pc\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${REPGEN_INSTALL_PKGCONFIGDIR}\")
")
