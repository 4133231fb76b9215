# Header-only libraries from the build machine's Debian packages.
#
#   repgen_header_only(<package> [VERSION <v>] TARGET <target> HEADERS <folder>...)
#
# finds the package's CMake file and gives the build <target>, an interface
# target whose include path holds the package's header folders. A cross build
# uses the same headers, but the package's include folder is the build
# machine's /usr/include, whose C library headers would then shadow the
# target's; there the named header folders are copied into a folder of their
# own in the build tree, and only that folder is on the include path.
function(repgen_header_only package)
  cmake_parse_arguments(A "" "VERSION;TARGET" "HEADERS" ${ARGN})
  find_package(${package} ${A_VERSION} REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  # A package names its include folder on its target or in a variable.
  string(TOUPPER ${package} upper)
  set(dirs ${${package}_INCLUDE_DIRS} ${${upper}_INCLUDE_DIRS})
  if(TARGET ${A_TARGET})
    if(NOT CMAKE_CROSSCOMPILING)
      return()
    endif()
    get_target_property(target_dirs ${A_TARGET} INTERFACE_INCLUDE_DIRECTORIES)
    if(target_dirs)
      list(PREPEND dirs ${target_dirs})
    endif()
  else()
    add_library(${A_TARGET} INTERFACE IMPORTED)
  endif()
  list(REMOVE_DUPLICATES dirs)
  if(NOT CMAKE_CROSSCOMPILING)
    set_target_properties(${A_TARGET} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
    return()
  endif()
  set(own ${CMAKE_BINARY_DIR}/header-only/${package})
  foreach(folder ${A_HEADERS})
    set(found "")
    foreach(dir ${dirs})
      if(NOT found AND IS_DIRECTORY ${dir}/${folder})
        set(found ${dir}/${folder})
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${package}: no folder ${folder} in ${dirs}")
    endif()
    file(COPY ${found} DESTINATION ${own})
  endforeach()
  set_target_properties(${A_TARGET} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${own})
endfunction()
