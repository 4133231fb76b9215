#!/usr/bin/env bash
# Makes the Debian package of the build with cpack and looks into it without
# installing it: its name, its files (those of "cmake --install", under
# /usr), its control data (the dependencies dpkg-shlibdeps found, the shlibs
# file, ldconfig on install and removal), and the unpacked command writing
# the example report with the package's template.
#   check_debian_package.sh CPACK BUILD_DIR SOURCE_DIR LIBDIR CONFIG REPGEN
set -euo pipefail
cpack=$1 build=$2 src=$3 libdir=$4 config=$5 tree_repgen=$6
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=check_helpers.sh
. "$here/check_helpers.sh"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack -G DEB"; }
deb=$tmp/out/repgen_1.0.0_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$tmp/out"; fail "no $(basename "$deb")"; }

"$here/installed_files.sh" "$src" "$libdir" "$config" | sed 's|^|usr/|' >"$tmp/files.expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./\(.*[^/]\)$|\1|p' | LC_ALL=C sort >"$tmp/files"
same "$tmp/files.expected" "$tmp/files" "the package's files"

[ "$(dpkg-deb -f "$deb" Package Version | tr '\n' ' ')" = "Package: repgen Version: 1.0.0 " ] ||
  fail "package name and version: $(dpkg-deb -f "$deb" Package Version)"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | LC_ALL=C sort | tr '\n' ' ')
[ "$depends" = "libc6 libgcc-s1 libstdc++6 libxlsxwriter4 " ] || fail "dependencies: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -e "$deb" "$tmp/control"
[ "$(cat "$tmp/control/shlibs")" = "librepgen 1 repgen (>= 1.0.0)" ] || fail "shlibs: $(cat "$tmp/control/shlibs")"
grep -qx '	ldconfig' "$tmp/control/postinst" || fail "postinst does not run ldconfig"
grep -qx '	ldconfig' "$tmp/control/postrm" || fail "postrm does not run ldconfig"

# Unpacked anywhere, the command finds the package's template.
dpkg-deb -x "$deb" "$tmp/root"
[ "$(sed -n 1p "$tmp/root/usr/$libdir/pkgconfig/repgen.pc")" = "prefix=/usr" ] || fail "repgen.pc: not under /usr"
cp -r "$tmp/root/usr/share/doc/repgen/examples/plant" "$tmp/plant"
expect_installed_template "$tmp/root/usr/bin/repgen" "$tmp/plant" \
  "$tmp/root/usr/share/repgen/templates/report.html" "$tree_repgen"

echo "debian package: ok"
