#!/usr/bin/env bash
# What a Windows host links against: the DLL's export table holds the names
# of the .def file with its ordinals, the .def names the DLL and lists what
# cmake/exports.map lists, no ordinal is given twice; and each file given
# carries a version resource with the project's version as its file and
# product version.
#   check_windows_dll.sh OBJDUMP DLL DEF EXPORT_MAP VERSION FILE...
set -euo pipefail
objdump=$1 dll=$2 def=$3 map=$4 version=$5
shift 5
fail() { echo "$*" >&2; exit 1; }

grep -qx "LIBRARY librepgen.dll" "$def" || fail "$def has no line LIBRARY librepgen.dll"
# NAME ORDINAL, a line each, sorted
listed=$(sed -n 's/^ *\([A-Za-z_][A-Za-z0-9_]*\) *@\([0-9][0-9]*\) *$/\1 \2/p' "$def" | LC_ALL=C sort)
mapped=$(sed -n 's/^ *\([A-Za-z_][A-Za-z0-9_]*\);$/\1/p' "$map" | LC_ALL=C sort)
if [ "$(echo "$listed" | cut -d' ' -f1)" != "$mapped" ]; then
  echo "$def and $map list different names:" >&2
  diff <(echo "$mapped") <(echo "$listed" | cut -d' ' -f1) >&2 || true
  fail "a new export goes at the end of $def with the next ordinal"
fi
twice=$(echo "$listed" | cut -d' ' -f2 | sort | uniq -d)
[ -z "$twice" ] || fail "$def gives ordinal $twice more than once"

table=$("$objdump" -p "$dll")
base=$(echo "$table" | sed -n 's/^Ordinal Base\s*\([0-9]*\)$/\1/p')
exported=$(echo "$table" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *\([0-9]*\)\] \(.*\)$/\2 \1/p' |
  while read -r name index; do echo "$name $((index + base))"; done | LC_ALL=C sort)
if [ "$listed" != "$exported" ]; then
  echo "$(basename "$dll")'s exports and ordinals differ from $def:" >&2
  diff <(echo "$listed") <(echo "$exported") >&2 || true
  exit 1
fi
echo "$(echo "$exported" | wc -l) exports with the ordinals of $(basename "$def")"

IFS=. read -r major minor patch <<<"$version"
for file in "$@"; do
  echo "$("$objdump" -p "$file")" | grep -q "Entry: ID: 0x000010," ||
    fail "$(basename "$file") has no version resource"
  # The resource's fixed part (its signature, then the file's and the
  # product's version) and its texts, read from the .rsrc section.
  /usr/bin/python3 - "${objdump%objdump}objcopy" "$file" "$major" "$minor" "$patch" "$version" <<'PY' || exit 1
import struct, subprocess, sys, tempfile
objcopy, path = sys.argv[1:3]
major, minor, patch = map(int, sys.argv[3:6])
version = sys.argv[6]
with tempfile.NamedTemporaryFile() as rsrc:
    subprocess.run([objcopy, "-O", "binary", "-j", ".rsrc", path, rsrc.name], check=True)
    data = open(rsrc.name, "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))
if at < 0:
    sys.exit(f"{path}: no fixed version information")
file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, at + 8)
want = ((major << 16) | minor, patch << 16)
if (file_ms, file_ls) != want or (product_ms, product_ls) != want:
    sys.exit(f"{path}: the version resource's numbers are not {version}")
texts = data.decode("utf-16-le", errors="replace")
for key in ("FileVersion", "ProductVersion"):
    if f"{key}\0{version}\0" not in texts and f"{key}\0\0{version}\0" not in texts:
        sys.exit(f"{path}: the version resource's {key} is not {version}")
PY
  echo "$(basename "$file"): version $version"
done
