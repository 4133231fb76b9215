#!/usr/bin/env bash
# A Windows build's install and ZIP archive. "cmake --install" puts the
# stripped DLL and repgen.exe in bin/ with their debug information beside
# them (NAME.debug, which the stripped file links to); "cpack -G ZIP" makes
# repgen-VERSION-win64.zip with bin/, include/, lib/ and share/ at its top,
# holding the installed files without the debug information.
#   check_windows_package.sh CMAKE CPACK BUILD_DIR SOURCE_DIR OBJDUMP VERSION CONFIG
set -euo pipefail
cmake=$1 cpack=$2 build=$3 src=$4 objdump=$5 version=$6 config=$7
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=check_helpers.sh
. "$here/check_helpers.sh"

prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }
for name in librepgen.dll repgen.exe; do
  sections=$("$objdump" -h "$prefix/bin/$name")
  ! grep -q '\.debug_info' <<<"$sections" || fail "the installed $name keeps its debug information"
  grep -q '\.gnu_debuglink' <<<"$sections" || fail "the installed $name does not link to $name.debug"
  "$objdump" -h "$prefix/bin/$name.debug" | grep -q '\.debug_info' || fail "$name.debug holds no debug information"
done

# What the archive holds, and nothing else.
{
  printf '%s\n' bin/librepgen.dll bin/repgen.exe \
    lib/librepgen.dll.a lib/librepgen.def \
    lib/cmake/repgen/repgenConfig.cmake lib/cmake/repgen/repgenConfigVersion.cmake \
    lib/cmake/repgen/repgenTargets.cmake "lib/cmake/repgen/repgenTargets-$config.cmake" \
    lib/pkgconfig/repgen.pc share/man/man1/repgen.1.gz share/doc/repgen/README.md \
    share/doc/repgen/LICENSE share/doc/repgen/CHANGELOG.md share/doc/repgen/docs/example-report.png \
    share/doc/repgen/examples/host/CMakeLists.txt share/doc/repgen/examples/host/example_host.c
  [ ! -f "$prefix/share/doc/repgen/libxlsxwriter.copyright" ] || echo share/doc/repgen/libxlsxwriter.copyright
  (cd "$src" && find include -type f)
  (cd "$src/templates" && find . -type f | sed 's|^\./|share/repgen/templates/|')
  (cd "$src/examples" && find plant -type f | sed 's|^|share/doc/repgen/examples/|')
  (cd "$src/examples" && find hosts -type f ! -path '*/__pycache__/*' | sed 's|^|share/doc/repgen/examples/|')
} | LC_ALL=C sort >"$tmp/zip.expected"

(cd "$build" && "$cpack" -G ZIP -B "$tmp/package" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack -G ZIP"; }
zip=$tmp/package/repgen-$version-win64.zip
[ -f "$zip" ] || fail "cpack made no $(basename "$zip")"
/usr/bin/python3 - "$zip" "$tmp/unpacked" >"$tmp/zip.files" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    z.extractall(sys.argv[2])
    for name in sorted(n for n in z.namelist() if not n.endswith("/")):
        print(name)
PY
LC_ALL=C sort -o "$tmp/zip.files" "$tmp/zip.files"
same "$tmp/zip.expected" "$tmp/zip.files" "the files of $(basename "$zip")"
top=$(cut -d/ -f1 "$tmp/zip.files" | sort -u | tr '\n' ' ')
[ "$top" = "bin include lib share " ] || fail "the archive's top holds $top"
for name in librepgen.dll repgen.exe; do
  cmp -s "$prefix/bin/$name" "$tmp/unpacked/bin/$name" || fail "the archive's $name is not the installed one"
done
echo "$(basename "$zip"): $(wc -l <"$tmp/zip.files") files under $top"
