#!/usr/bin/env bash
# The example plant's report from the Python host (examples/hosts/python,
# ctypes only) equals, byte for byte, the command's report from the project
# file.
#   check_python_host.sh SOURCE COMMAND PYTHON LIBRARY
set -euo pipefail
src=$1 command=$2 python=$3 library=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SOURCE_DATE_EPOCH=1700000000
"$command" report --project "$src/examples/plant/project.json" --out "$dir/command.html" >/dev/null
(cd "$dir" && REPGEN_LIBRARY=$library "$python" "$src/examples/hosts/python/example.py" python.html)
cmp "$dir/command.html" "$dir/python.html"
echo ok
