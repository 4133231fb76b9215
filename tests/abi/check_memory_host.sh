#!/usr/bin/env bash
# The example plant's report from the C host that serves the plant from its
# own memory (examples/hosts/memory_host.c) equals, byte for byte, the
# command's report from the project file.
#   check_memory_host.sh SOURCE COMMAND [RUNNER...] HOST   (a runner such as wine)
set -euo pipefail
src=$1 command=$2
shift 2
host=("$@")
runner=("${host[@]:0:${#host[@]}-1}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SOURCE_DATE_EPOCH=1700000000
template=$src/templates/report.html
"${runner[@]}" "$command" report --project "$src/examples/plant/project.json" --template "$template" \
  --out "$dir/command.html" >/dev/null
(cd "$src/examples/plant" && "${host[@]}" "$dir/memory.html" "$template")
cmp "$dir/command.html" "$dir/memory.html"
echo ok
