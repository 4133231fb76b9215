#!/usr/bin/env bash
# The benchmark's tools: make_plant gives the same files for the same seed and
# different ones for another seed; the plant loads, and report_bench writes
# its joined report with every item and no companion file left behind.
#   tools_test.sh MAKE_PLANT REPORT_BENCH WORKDIR
set -euo pipefail
make_plant=$1 report_bench=$2 work=$3
rm -rf "$work"
mkdir -p "$work"

"$make_plant" --items 40 --seed 7 --template builtin --out "$work/a" >/dev/null
"$make_plant" --items 40 --seed 7 --template builtin --out "$work/b" >/dev/null
"$make_plant" --items 40 --seed 8 --out "$work/c" >/dev/null
diff -r "$work/a" "$work/b" >/dev/null || { echo "FAIL: seed 7 gave two different plants"; exit 1; }
if cmp -s "$work/a/project.json" "$work/c/project.json"; then
  echo "FAIL: seeds 7 and 8 gave the same project"; exit 1
fi
[ "$(wc -l <"$work/a/items.txt")" = 40 ] || { echo "FAIL: items.txt does not list 40 items"; exit 1; }

out=$("$report_bench" --plant "$work/a")
echo "$out"
report="$work/a/report.htm"
[ -s "$report" ] || { echo "FAIL: no report"; exit 1; }
[ ! -e "$work/a/report.ht!" ] || { echo "FAIL: the companion file was left behind"; exit 1; }
links=$(grep -c 'class="toc" href="#' "$report" || true)
[ "$links" = 40 ] || { echo "FAIL: $links table-of-contents links instead of 40"; exit 1; }
grep -q "items=40 " <<<"$out" || { echo "FAIL: the figures do not name 40 items"; exit 1; }
echo "bench tools: ok"
