#!/usr/bin/env bash
# Runs the C example host on a small project and a main report with its
# companion file, to which it adds a step without items before it joins them.
#   check_c_host.sh [RUNNER...] HOST   (a runner such as wine for a host built for Windows)
set -euo pipefail
host=("$@")
# What the host prints, without the carriage returns of a Windows console.
run_host() { "${host[@]}" "$@" | tr -d '\r'; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '{"stores":{"proj":{"P-101":{"attributes":{"Type":"PUMP"}}}}}' > "$dir/project.json"
printf 'main\n' > "$dir/r.htm"
printf 'part\n' > "$dir/r.ht!"
out=$(run_host "$dir/project.json" "$dir/r.htm")
expected='TavUtilTrimValue: shown=1 value="150" unit="PSIG"
TavUtilTrimSlot: "Design pressure"
TavUtilIsDouble: 1 1500
done-object list: 0 entries
rep_gen_html_report_many: 1
rep_gen_terminate_report: 1'
[ "$out" = "$expected" ] || { echo "unexpected output:"; echo "$out"; exit 1; }
[ "$(cat "$dir/r.htm")" = "$(printf 'main\n\npart\n<BR><BR><HR><BR><BR>\n\n')" ] || { echo "main file not joined"; exit 1; }
[ ! -e "$dir/r.ht!" ] || { echo "companion file left behind"; exit 1; }
# A single-object report into the host's own stream: the block's stream.
printf '{"stores":{"proc":{"B1":{"attributes":{"Feed":"S1"}},"S1":{"attributes":{"Pressure":"4"}}}}}' \
  > "$dir/plant.json"
printf 'head\n!_APPENDIX_HEADER_\n_OBJ_NAME_|_OBJ_DISP_NAME_\n<TABLE>\n</TR>\n<TR >_PROP_=_VALUE_\n</TR>\n</TABLE>\ntrailer\n' \
  > "$dir/t.html"
out=$(run_host "$dir/plant.json" "$dir/none.htm" proc B1 "$dir/t.html")
expected='TavUtilTrimValue: shown=1 value="150" unit="PSIG"
TavUtilTrimSlot: "Design pressure"
TavUtilIsDouble: 1 1500
done-object list: 0 entries
rep_gen_html_report_many: 1
rep_gen_terminate_report: 1
head
!_APPENDIX_HEADER_

S1|S1

<TABLE>
</TR>

<TR >Pressure=4
</TR>

</TABLE>

trailer

rep_gen_report_object_htm: 1'
[ "$out" = "$expected" ] || { echo "unexpected single-object report:"; echo "$out"; exit 1; }
printf '{' > "$dir/bad.json"
if "${host[@]}" "$dir/bad.json" 2>"$dir/err"; then echo "bad project loaded"; exit 1; fi
grep -q "bad.json" "$dir/err" || { echo "load error does not name the file:"; cat "$dir/err"; exit 1; }
echo ok
