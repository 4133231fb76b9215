# Run by cpack after it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS
# of cmake/packaging.cmake). The library's package has ldconfig run through
# dpkg's trigger (its control member's triggers file); CPack, which knows no
# triggers, also writes a postinst and a postrm that call ldconfig for every
# package holding a shared library in /usr/lib. Those two scripts are taken
# out here, and the package is built again by dpkg-deb from what CPack put
# in it, so that it has no maintainer scripts, as Debian's own library
# packages have none. dpkg-deb takes its times from SOURCE_DATE_EPOCH, so the
# same sources still give the same bytes.
#   CPACK_PACKAGE_FILES         the packages cpack made (set by cpack)
#   CPACK_REPGEN_LIBRARY_DEB    the file name that the library's package starts with
#   CPACK_REPGEN_DPKG_DEB       dpkg-deb
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  if(NOT name MATCHES "^${CPACK_REPGEN_LIBRARY_DEB}_.*\\.deb$")
    continue()
  endif()
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND "${CPACK_REPGEN_DPKG_DEB}" --raw-extract "${package}" "${tree}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb cannot unpack ${package}")
  endif()
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND "${CPACK_REPGEN_DPKG_DEB}" --root-owner-group -Zgzip -z9 --build
    "${tree}" "${package}" RESULT_VARIABLE failed OUTPUT_QUIET)
  file(REMOVE_RECURSE "${tree}")
  if(failed)
    message(FATAL_ERROR "dpkg-deb cannot build ${package}")
  endif()
endforeach()
