# The layers of src/ and the rooms of tools/, checked on every build (cmake
# -P, so that it runs wherever CMake does):
#
#   base      utilities that the core and our project host share
#   host      the boundary: what a host application implements
#   project   our JSON project host, one implementation of the boundary
#   template  the report template and marker filling
#   tables    attribute tables, display names, value rules
#   costs     design data and summary costs
#   report    the report drivers
#   workbook  the estimate as sheets, behind a sheet writer
#
# and the command's rooms in tools/:
#
#   files     the operating system's file calls, locks, staged files, the open report
#   print     the PDF print through a browser
#   xlsx      the workbook file
#   cli       the command line, its subcommands and options, the exit codes
#
# An area includes only itself and the areas its line below names; the core
# (template and above) never includes project, and nothing includes cli.
# Only cli includes CLI11 (<CLI/...>). src/exports.cpp, tests/ and bench/
# sit on top and may include any area.
#
# It also fails when a .cpp file (or a tests/*/tests.cmake) of the tree is
# named in no CMake file: the source lists are written out, and a file left
# out of them would silently not be built.
#
# Usage: cmake -DSOURCE_DIR=<tree> -DBINARY_DIR=<build folder> -P check_layers.cmake

cmake_minimum_required(VERSION 3.25)

set(may_include_base     base)
set(may_include_host     base host)
set(may_include_project  base host project)
set(may_include_template base host template)
set(may_include_tables   base host template tables)
set(may_include_costs    base host template costs)
set(may_include_report   base host template tables costs report)
set(may_include_workbook base host template tables costs report workbook)
set(may_include_files    base report files)
set(may_include_print    base files print)
set(may_include_xlsx     base workbook xlsx)
set(may_include_cli      base host project template tables costs report workbook files print xlsx cli)
set(areas base host project template tables costs report workbook files print xlsx cli)
set(rooms files print xlsx cli)

set(faults "")

foreach(area ${areas})
  set(dir src/${area})
  if(area IN_LIST rooms)
    set(dir tools/${area})
  endif()
  file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  foreach(f ${files})
    if(NOT area STREQUAL "cli")
      file(STRINGS ${SOURCE_DIR}/${f} cli11 REGEX "^[ \t]*#[ \t]*include[ \t]*<CLI/")
      if(cli11)
        string(APPEND faults "${f}: includes CLI11: only cli reads the command line\n")
      endif()
    endif()
    file(STRINGS ${SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      if(included MATCHES "^\\.\\./|/\\.\\./")
        string(APPEND faults "${f}: includes \"${included}\": name the area, not a path up\n")
        continue()
      endif()
      string(REGEX MATCH "^[^/]+" first "${included}")
      if(first IN_LIST areas AND NOT first IN_LIST may_include_${area})
        list(JOIN may_include_${area} ", " allowed)
        string(APPEND faults
          "${f}: includes \"${included}\": ${area} may include only ${allowed}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# tools/ holds its rooms; a source beside them would belong to none.
file(GLOB loose RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
foreach(f ${loose})
  string(APPEND faults "${f}: belongs in a room of tools/ (${rooms})\n")
endforeach()

# Build folders and npm's packages hold files of their own.
set(not_ours "^(build[^/]*|tests/browser/node_modules)/")
file(GLOB_RECURSE cmake_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/*.cmake)
set(listed "")
foreach(c ${cmake_files})
  string(FIND "${SOURCE_DIR}/${c}" "${BINARY_DIR}/" in_build)
  if(NOT c MATCHES "${not_ours}" AND NOT in_build EQUAL 0)
    file(READ ${SOURCE_DIR}/${c} text)
    string(APPEND listed "${text}\n")
  endif()
endforeach()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/bench/*.cpp)
# The fuzz targets are named in a table of their own (name and input length).
file(GLOB test_cmake RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/*/tests.cmake)
foreach(f ${sources} ${test_cmake})
  string(FIND "${SOURCE_DIR}/${f}" "${BINARY_DIR}/" in_build)
  if(f MATCHES "${not_ours}|^tests/fuzz/" OR in_build EQUAL 0)
    continue()
  endif()
  get_filename_component(name ${f} NAME)
  if(name STREQUAL "tests.cmake")
    get_filename_component(folder ${f} DIRECTORY)
    get_filename_component(folder ${folder} NAME)
    set(name "${folder}/tests.cmake")
  endif()
  # The whole name, so that "data.cpp" is not taken for "item_data.cpp".
  string(REPLACE "." "\\." pattern "${name}")
  if(NOT listed MATCHES "(^|[ \t\r\n/(\"])${pattern}([ \t\r\n)\"]|$)")
    string(APPEND faults "${f}: named in no source list of a CMake file\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes or source lists against the layers:\n${faults}")
endif()
