#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a host
# application's developers and a report's users do, with the installed files
# only: the example host built with CMake's find_package and with plain cc and
# pkg-config, each run on the example plant, and the installed command writing
# the example report with its installed template from other folders, also
# after the installed tree has moved. The reports are compared whole with the
# build folder's.
#   check_install.sh CMAKE BUILD_DIR SOURCE_DIR LIBDIR CONFIG EXAMPLE_HOST REPGEN
set -euo pipefail
cmake=$1 build=$2 src=$3 libdir=$4 config=$5 tree_host=$6 tree_repgen=$7
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=check_helpers.sh
. "$here/check_helpers.sh"

prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }

# What goes where, and nothing else.
"$here/installed_files.sh" "$src" "$libdir" "$config" >"$tmp/files.expected"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/files"
same "$tmp/files.expected" "$tmp/files" "installed files"

# The soname carries the major version; the links lead to the real file.
lib=$prefix/$libdir
[ "$(readlink "$lib/librepgen.so")" = librepgen.so.1 ] || fail "librepgen.so does not link to librepgen.so.1"
[ "$(readlink "$lib/librepgen.so.1")" = librepgen.so.1.0.0 ] || fail "librepgen.so.1 does not link to librepgen.so.1.0.0"
soname() { readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }
needs_repgen() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(librepgen[^]]*\)\]/\1/p'; }
[ "$(soname "$lib/librepgen.so.1.0.0")" = librepgen.so.1 ] || fail "soname is not librepgen.so.1"

cat >"$tmp/pc.expected" <<EOF
prefix=$prefix
libdir=\${prefix}/$libdir
includedir=\${prefix}/include

Name: repgen
Description: HTML reports of a process-plant cost estimate from its object stores
Version: 1.0.0
Cflags: -I\${includedir}
Libs: -L\${libdir} -lrepgen
EOF
same "$tmp/pc.expected" "$lib/pkgconfig/repgen.pc" "repgen.pc"

examples=$prefix/share/doc/repgen/examples
template=$prefix/share/repgen/templates/report.html
cp -r "$examples/plant" "$tmp/plant"

# A host built with CMake against the installed package only.
"$cmake" -S "$examples/host" -B "$tmp/cmake-host" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >"$tmp/cmake-host.log" 2>&1 ||
  { cat "$tmp/cmake-host.log"; fail "configure the CMake host"; }
grep -qxF "repgen_DIR:PATH=$lib/cmake/repgen" "$tmp/cmake-host/CMakeCache.txt" ||
  fail "the CMake host did not find the installed package"
"$cmake" --build "$tmp/cmake-host" >"$tmp/cmake-host.log" 2>&1 ||
  { cat "$tmp/cmake-host.log"; fail "build the CMake host"; }

# A host built with cc and pkg-config.
export PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_PATH=
[ "$(pkg-config --modversion repgen)" = 1.0.0 ] || fail "pkg-config --modversion"
# shellcheck disable=SC2046  # the flags are words
cc -Wall -Wextra -Werror -o "$tmp/pc-host" "$examples/host/example_host.c" $(pkg-config --cflags --libs repgen) ||
  fail "build the pkg-config host"

for host in "$tmp/cmake-host/example_host" "$tmp/pc-host"; do
  [ "$(needs_repgen "$host")" = librepgen.so.1 ] || fail "$host does not need librepgen.so.1"
done

# Each host on the example plant: the single-object report of the column's
# block with the installed template, as the build folder's host writes it.
run_host() { (cd "$tmp/plant" && "$@" project.json none.htm process B-C101 "$template"); }
run_host "$tree_host" >"$tmp/host.expected"
grep -q "rep_gen_report_object_htm: 1" "$tmp/host.expected" || fail "the build folder's host wrote no report"
run_host "$tmp/cmake-host/example_host" >"$tmp/cmake-host.out"
same "$tmp/host.expected" "$tmp/cmake-host.out" "the CMake host's report"
LD_LIBRARY_PATH=$lib run_host "$tmp/pc-host" >"$tmp/pc-host.out"
same "$tmp/host.expected" "$tmp/pc-host.out" "the pkg-config host's report"

# The installed command writes the example report with its installed
# template, from any folder, found on PATH or by its path.
"$tree_repgen" report --project "$tmp/plant/project.json" --template "$src/templates/report.html" \
  --out "$tmp/report.expected"
mkdir "$tmp/elsewhere"
(cd "$tmp/elsewhere" && PATH=$prefix/bin:$PATH repgen report --project ../plant/project.json --out report.html)
same "$tmp/report.expected" "$tmp/elsewhere/report.html" "the installed command's report"
# It is the installed template that it reads, not the source tree's.
expect_installed_template "$prefix/bin/repgen" "$tmp/plant" "$template" "$tree_repgen"
cmp -s "$tmp/report.expected" "$tmp/marked.expected" && fail "the marked template changes nothing"
# The installed tree moved as a whole still finds its template and its package.
mv "$prefix" "$tmp/moved"
(cd "$tmp/plant" && "$tmp/moved/bin/repgen" report --project project.json --out moved.html)
same "$tmp/marked.expected" "$tmp/plant/moved.html" "the moved command's report"

# The package's version: any 1.x answers a request for 1.0; other majors
# and later minors do not.
while read -r wanted found; do
  mkdir -p "$tmp/v$wanted"
  printf 'cmake_minimum_required(VERSION 3.16)\nproject(v LANGUAGES NONE)\nfind_package(repgen %s CONFIG)\nmessage(STATUS "found=${repgen_FOUND} version=${repgen_VERSION}")\n' \
    "$wanted" >"$tmp/v$wanted/CMakeLists.txt"
  "$cmake" -S "$tmp/v$wanted" -B "$tmp/v$wanted/b" -DCMAKE_PREFIX_PATH="$tmp/moved" \
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >"$tmp/v.log" 2>&1 || { cat "$tmp/v.log"; fail "find_package $wanted"; }
  grep -q -- "-- found=$found version=" "$tmp/v.log" || { cat "$tmp/v.log"; fail "find_package(repgen $wanted): not found=$found"; }
done <<'EOF'
1 1
1.0 1
0.9 0
1.1 0
2.0 0
EOF

echo "install: ok"
