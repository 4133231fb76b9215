#!/usr/bin/env bash
# Compares the exported symbols of the shared library (librepgen.so, or the
# export table of librepgen.dll) with the export list.
#   check_exports.sh LIBRARY EXPORT_MAP [OBJDUMP]
set -euo pipefail
lib=$1 map=$2 objdump=${3:-objdump}
expected=$(sed -n 's/^ *\([A-Za-z_][A-Za-z0-9_]*\);$/\1/p' "$map" | sort)
case $lib in
  *.dll)
    actual=$("$objdump" -p "$lib" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] \(.*\)$/\1/p' | sort) ;;
  *)
    actual=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBRVW]$/ {print $3}' | sed 's/@.*//' | sort) ;;
esac
if [ "$expected" != "$actual" ]; then
  echo "exported symbols differ from $map:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "$(echo "$actual" | wc -l) symbols exported, as listed"
