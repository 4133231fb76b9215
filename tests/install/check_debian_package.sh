#!/usr/bin/env bash
# Makes Debian's three packages of repgen with scripts/package-debian, twice:
# from the source tree and from a copy of it in another folder, each built
# in a folder of its own. It checks that the two builds give the same bytes,
# that lintian finds nothing to say, and looks into the packages without
# installing them: their files, control data, dependencies, shlibs and
# ldconfig trigger, that no file holds a path of either build, that a host
# builds against the unpacked development package with CMake and with
# pkg-config, and that the unpacked command writes the example report with
# the package's template.
#   check_debian_package.sh SOURCE_DIR REPGEN
set -euo pipefail
src=$1 tree_repgen=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=check_helpers.sh
. "$here/check_helpers.sh"
version=1.0.0 revision=1
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# The same commit in two places: the tree's files as git knows them (the
# files of a clean clone) copied to another folder.
mkdir "$tmp/copy"
(cd "$src" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tmp/copy") ||
  fail "copy the source tree"
epoch=$(git -C "$src" log -1 --format=%ct)
for side in tree copy; do
  [ $side = tree ] && from=$src || from=$tmp/copy
  SOURCE_DATE_EPOCH=$epoch "$from/scripts/package-debian" "$tmp/build-$side" >"$tmp/$side.list" ||
    fail "package-debian from the $side"
done
packages="librepgen1 librepgen-dev repgen"
for p in $packages; do
  deb=${p}_$version-${revision}_$arch.deb
  [ -f "$tmp/build-tree/$deb" ] || { ls "$tmp/build-tree"; fail "no $deb"; }
  cmp "$tmp/build-tree/$deb" "$tmp/build-copy/$deb" >&2 || fail "$deb differs between the two builds"
done

(cd "$tmp/build-tree" && lintian --fail-on error,warning --tag-display-limit 0 ./*.deb) >"$tmp/lintian.log" 2>&1 ||
  { cat "$tmp/lintian.log"; fail "lintian"; }
grep -E '^[EWX]:' "$tmp/lintian.log" && fail "lintian has errors or warnings"

# Each package's files, and nothing else.
deb() { echo "$tmp/build-tree/${1}_$version-${revision}_$arch.deb"; }
expected() {
  local lib=usr/lib/$multiarch
  case $1 in
    librepgen1)
      printf '%s\n' "$lib/librepgen.so.1" "$lib/librepgen.so.$version" ;;
    librepgen-dev)
      printf '%s\n' usr/include/repgen/repgen.h usr/include/repgen/repgen_host.h "$lib/librepgen.so" \
        "$lib/cmake/repgen/repgenConfig.cmake" "$lib/cmake/repgen/repgenConfigVersion.cmake" \
        "$lib/cmake/repgen/repgenTargets.cmake" "$lib/cmake/repgen/repgenTargets-relwithdebinfo.cmake" \
        "$lib/pkgconfig/repgen.pc"
      (cd "$src/examples" && find host hosts -type f ! -path '*/__pycache__/*' |
        sed 's|^|usr/share/doc/librepgen-dev/examples/|') ;;
    repgen)
      printf '%s\n' usr/bin/repgen usr/share/man/man1/repgen.1.gz usr/share/doc/repgen/README.md \
        usr/share/doc/repgen/docs/example-report.png usr/share/bash-completion/completions/repgen \
        usr/share/zsh/vendor-completions/_repgen
      (cd "$src/templates" && find . -type f | sed 's|^\./|usr/share/repgen/templates/|')
      (cd "$src/examples" && find plant -type f | sed 's|^|usr/share/doc/repgen/examples/|') ;;
  esac
  printf 'usr/share/doc/%s/copyright\nusr/share/doc/%s/changelog.Debian.gz\n' "$1" "$1"
  printf 'usr/share/lintian/overrides/%s\n' "$1"
}
for p in $packages; do
  expected $p | LC_ALL=C sort >"$tmp/$p.expected"
  dpkg-deb --fsys-tarfile "$(deb $p)" | tar -t | sed -n 's|^\./\(.*[^/]\)$|\1|p' | LC_ALL=C sort >"$tmp/$p.files"
  same "$tmp/$p.expected" "$tmp/$p.files" "the files of $p"
  [ "$(dpkg-deb -f "$(deb $p)" Package Version | tr '\n' ' ')" = "Package: $p Version: $version-$revision " ] ||
    fail "$p: name and version: $(dpkg-deb -f "$(deb $p)" Package Version)"
done

# What each needs: the system's C and C++ libraries, the workbook's library
# for the command, the very library for the development files.
depends() { dpkg-deb -f "$(deb "$1")" Depends | tr ',' '\n' | sed 's/^ *//; s/ (>[>=].*//' | LC_ALL=C sort | tr '\n' ' '; }
[ "$(depends librepgen1)" = "libc6 libgcc-s1 libstdc++6 " ] || fail "librepgen1 depends: $(depends librepgen1)"
[ "$(depends librepgen-dev)" = "librepgen1 (= $version-$revision) " ] || fail "librepgen-dev depends: $(depends librepgen-dev)"
[ "$(depends repgen)" = "libc6 libgcc-s1 libqpdf29 libstdc++6 libxlsxwriter4 " ] || fail "repgen depends: $(depends repgen)"

# The library's control data: shlibs and dpkg's ldconfig trigger, and no
# maintainer script.
dpkg-deb -e "$(deb librepgen1)" "$tmp/control"
[ "$(cat "$tmp/control/shlibs")" = "librepgen 1 librepgen1 (>= $version)" ] || fail "shlibs: $(cat "$tmp/control/shlibs")"
[ "$(cat "$tmp/control/triggers")" = "activate-noawait ldconfig" ] || fail "triggers: $(cat "$tmp/control/triggers")"
for p in $packages; do
  rm -rf "$tmp/control-$p" && dpkg-deb -e "$(deb $p)" "$tmp/control-$p"
  for script in preinst postinst prerm postrm; do
    [ ! -e "$tmp/control-$p/$script" ] || fail "$p has a $script"
  done
done

# Unpacked into one root: no file names a folder of either build.
for p in $packages; do dpkg-deb -x "$(deb $p)" "$tmp/root"; done
for path in "$src" "$tmp/copy" "$tmp/build-tree" "$tmp/build-copy"; do
  while IFS= read -r -d '' file; do
    ! strings -a "$file" | grep -qF "$path" || fail "${file#"$tmp/root/"} holds the build path $path"
  done < <(find "$tmp/root" -type f -print0)
done
[ "$(zcat "$tmp/root/usr/share/man/man1/repgen.1.gz" | cmp - "$src/man/repgen.1" && echo same)" = same ] ||
  fail "the man page is not man/repgen.1"

# A host built against the unpacked development package, with CMake and
# with pkg-config (whose file names /usr, found below the root).
lib=$tmp/root/usr/lib/$multiarch
[ "$(sed -n 1p "$lib/pkgconfig/repgen.pc")" = "prefix=/usr" ] || fail "repgen.pc: not under /usr"
cmake -S "$tmp/root/usr/share/doc/librepgen-dev/examples/host" -B "$tmp/cmake-host" \
  -DCMAKE_PREFIX_PATH="$tmp/root/usr" -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >"$tmp/cmake-host.log" 2>&1 ||
  { cat "$tmp/cmake-host.log"; fail "configure the CMake host"; }
cmake --build "$tmp/cmake-host" >"$tmp/cmake-host.log" 2>&1 || { cat "$tmp/cmake-host.log"; fail "build the CMake host"; }
# shellcheck disable=SC2046  # the flags are words
PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$tmp/root PKG_CONFIG_PATH= \
  cc -Wall -Wextra -Werror -o "$tmp/pc-host" "$tmp/root/usr/share/doc/librepgen-dev/examples/host/example_host.c" \
  $(PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$tmp/root PKG_CONFIG_PATH= pkg-config --cflags --libs repgen) ||
  fail "build the pkg-config host"
cp -r "$tmp/root/usr/share/doc/repgen/examples/plant" "$tmp/plant"
run_host() { (cd "$tmp/plant" && LD_LIBRARY_PATH=$lib "$@" project.json none.htm process B-C101 "$tmp/root/usr/share/repgen/templates/report.html"); }
for host in "$tmp/cmake-host/example_host" "$tmp/pc-host"; do
  run_host "$host" >"$tmp/host.out"
  grep -q "rep_gen_report_object_htm: 1" "$tmp/host.out" || { cat "$tmp/host.out"; fail "$host wrote no report"; }
done

# The installed hosts that serve their own stores, the C one built against
# the unpacked package with pkg-config: each writes the example plant's
# report with the package's template byte for byte as the command does.
examples=$tmp/root/usr/share/doc/librepgen-dev/examples/hosts
template=$tmp/root/usr/share/repgen/templates/report.html
SOURCE_DATE_EPOCH=1700000000 "$tree_repgen" report --project "$tmp/plant/project.json" \
  --template "$template" --out "$tmp/hosts.expected" >/dev/null
# shellcheck disable=SC2046  # the flags are words
cc -Wall -Wextra -Werror -o "$tmp/memory-host" "$examples/memory_host.c" \
  $(PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$tmp/root PKG_CONFIG_PATH= pkg-config --cflags --libs repgen) ||
  fail "build the installed memory host"
(cd "$tmp/plant" && SOURCE_DATE_EPOCH=1700000000 LD_LIBRARY_PATH=$lib "$tmp/memory-host" "$tmp/memory.html" "$template") \
  >/dev/null || fail "the installed memory host"
same "$tmp/hosts.expected" "$tmp/memory.html" "the installed memory host's report"
SOURCE_DATE_EPOCH=1700000000 REPGEN_LIBRARY=$lib/librepgen.so.1 PYTHONDONTWRITEBYTECODE=1 \
  python3 "$examples/python/example.py" "$tmp/python.html" "$tmp/plant" "$template" ||
  fail "the installed Python host"
same "$tmp/hosts.expected" "$tmp/python.html" "the installed Python host's report"

# Unpacked anywhere, the command finds the package's template.
expect_installed_template "$tmp/root/usr/bin/repgen" "$tmp/plant" \
  "$tmp/root/usr/share/repgen/templates/report.html" "$tree_repgen"

echo "debian packages: ok"
