#!/usr/bin/env bash
# Prints, sorted, the files and links that installing repgen puts below its
# prefix: installed_files.sh SOURCE_DIR LIBDIR CONFIG (the build type in
# small letters, which names one file of the CMake package)
set -euo pipefail
src=$1
libdir=$2
config=$3
{
  printf '%s\n' bin/repgen include/repgen/repgen.h include/repgen/repgen_host.h \
    "$libdir/librepgen.so" "$libdir/librepgen.so.1" "$libdir/librepgen.so.1.0.0" \
    "$libdir/cmake/repgen/repgenConfig.cmake" "$libdir/cmake/repgen/repgenConfigVersion.cmake" \
    "$libdir/cmake/repgen/repgenTargets.cmake" "$libdir/cmake/repgen/repgenTargets-$config.cmake" \
    "$libdir/pkgconfig/repgen.pc" share/man/man1/repgen.1.gz share/doc/repgen/README.md \
    share/doc/repgen/LICENSE share/doc/repgen/CHANGELOG.md share/doc/repgen/docs/example-report.png \
    share/doc/repgen/examples/host/CMakeLists.txt share/doc/repgen/examples/host/example_host.c \
    share/bash-completion/completions/repgen share/zsh/vendor-completions/_repgen
  (cd "$src/templates" && find . -type f | sed 's|^\./|share/repgen/templates/|')
  (cd "$src/examples" && find plant -type f | sed 's|^|share/doc/repgen/examples/|')
  (cd "$src/examples" && find hosts -type f ! -path '*/__pycache__/*' | sed 's|^|share/doc/repgen/examples/|')
} | LC_ALL=C sort
