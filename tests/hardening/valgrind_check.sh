#!/usr/bin/env bash
# Runs the example plant's multi-item report, joined, and a single-object
# report through a host written in C under valgrind's memcheck: any invalid
# access, use of uninitialised memory or leak fails. Skipped (77) without
# valgrind.
#   valgrind_check.sh HOST EXAMPLE-DIR TEMPLATE
set -euo pipefail
host=$1 example=$2 template=$3
command -v valgrind >/dev/null || { echo "valgrind is not installed: skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
items=("EQP TOWER     C-101 Debutanizer" "EQP HEATEXCH  E-101 Feed/bottoms exchanger"
       "EQP VESSEL    V-101 Reflux drum" "EQP PUMP      P-101A Reflux pump")
cd "$example"  # the design data file is read from the current directory
valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --track-origins=yes \
  "$host" project.json "$template" costs "$out" B-C101 "${items[@]}"
# The report holds every item, so that the check covered what it meant to.
for anchor in C-101_Debutanizer E-101_Feed/bottoms_exchanger V-101_Reflux_drum P-101A_Reflux_pump; do
  grep -qF "SummaryCosts_EQP_" "$out/report.htm" && grep -qF "$anchor" "$out/report.htm" ||
    { echo "the report lacks $anchor"; exit 1; }
done
[ -s "$out/block.htm" ] || { echo "the single-object report is empty"; exit 1; }
echo "valgrind: clean"
