#!/usr/bin/env bash
# The benchmark's tools: make_plant gives the same files for the same seed and
# different ones for another seed; the plant loads, and report_bench writes
# its joined report with every item and no companion file left behind, the
# same through its own host table as through our JSON host. The
# wide shape loads too, gives the same report through both hosts, and its
# items keep the sizing attributes that their own names in the sizer
# templates select. The lean template gives a report with every item.
# bench/run --check fails on a ratio that grew by more than 15% over the
# baseline, and only then.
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
"$make_plant" --items 40 --seed 7 --template lean --out "$work/l" >/dev/null
"$report_bench" --plant "$work/l" >/dev/null
links=$(grep -cE '^<a href="#[^"]*_Benchmark_plant">[^<]*</a><br>$' "$work/l/report.htm" || true)
[ "$links" = 40 ] || { echo "FAIL: the lean report links $links items instead of 40"; exit 1; }

# The baseline check: 1.15 times the baseline passes, more fails, and a
# ratio that only one side has is left alone.
figures=$(dirname "$0")/figures.py
printf 'figure 1000 report_s 1.0\nratio a 2.0 3 first\nratio b 1.0 3 second\n' |
  python3 "$figures" write "$work/base.json" --repeat 1 --seed 1 --sizes 1000
printf 'ratio a 2.3 3 first\nratio b 0.5 3 second\nratio c 9 3 new\n' |
  python3 "$figures" write "$work/same.json" --repeat 1 --seed 1 --sizes 1000
printf 'ratio a 2.31 3 first\nratio b 1.0 3 second\n' |
  python3 "$figures" write "$work/grown.json" --repeat 1 --seed 1 --sizes 1000
python3 "$figures" check "$work/base.json" "$work/same.json" >/dev/null ||
  { echo "FAIL: a ratio within 15% of the baseline failed the check"; exit 1; }
if python3 "$figures" check "$work/base.json" "$work/grown.json" >"$work/check.txt"; then
  echo "FAIL: a ratio 15.5% over the baseline passed the check"; exit 1
fi
grep -q "GREW by more than 15%" "$work/check.txt" || { echo "FAIL: the check does not name the ratio"; exit 1; }
echo "bench tools: ok"
