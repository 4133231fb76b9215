#!/usr/bin/env bash
# The benchmark's tools: make_plant gives the same files for the same seed and
# different ones for another seed; the plant loads, and report_bench writes
# its joined report with every item and no companion file left behind, the
# same through its own host table as through our JSON host. The
# wide shape loads too, gives the same report through both hosts, and its items keep the sizing attributes that their
# own names in the sizer templates select.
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
# The same report through the benchmark's own host table.
SOURCE_DATE_EPOCH=1700000000 "$report_bench" --plant "$work/a" --out "$work/a/json.htm" >/dev/null
SOURCE_DATE_EPOCH=1700000000 "$report_bench" --plant "$work/a" --out "$work/a/table.htm" --host-table >/dev/null
cmp "$work/a/json.htm" "$work/a/table.htm" || { echo "FAIL: the host table's report differs"; exit 1; }
"$make_plant" --items 40 --seed 7 --shape wide --out "$work/w" >/dev/null
"$report_bench" --plant "$work/w" >/dev/null
SOURCE_DATE_EPOCH=1700000000 "$report_bench" --plant "$work/w" --out "$work/w/json.htm" >/dev/null
SOURCE_DATE_EPOCH=1700000000 "$report_bench" --plant "$work/w" --out "$work/w/table.htm" --host-table >/dev/null
cmp "$work/w/json.htm" "$work/w/table.htm" || { echo "FAIL: the host table's wide report differs"; exit 1; }
# Every sized item's own parameter names are listed by its kind's template,
# so the first item (which has sizing data) shows some of them as rows.
tag=$(sed -n 1p "$work/w/items.txt" | cut -c15- | cut -d' ' -f1)
grep -q "Sizing - " "$work/w/project.json" || { echo "FAIL: the wide plant has no sizer templates"; exit 1; }
if cmp -s "$work/a/project.json" "$work/w/project.json"; then
  echo "FAIL: the wide shape gave the default plant"; exit 1
fi
grep -qiE "<td class=\"prop\">[^<]* $tag</td>" "$work/w/report.htm" ||
  { echo "FAIL: the wide report shows no sizing attribute of $tag"; exit 1; }
echo "bench tools: ok"
