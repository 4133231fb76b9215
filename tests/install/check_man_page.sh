#!/usr/bin/env bash
# The man page renders without a warning and documents what the command's
# help offers: each subcommand has its section, and each option of a
# subcommand appears in that section.
#   check_man_page.sh REPGEN MAN_PAGE
set -euo pipefail
repgen=$1 page=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"

roff() { sed 's/-/\\-/g'; }
section() { awk -v head=".SS \"$1" 'index($0, head) == 1 { on = 1; next } /^\.S[SH] / { on = 0 } on' "$page"; }
options() { "$repgen" "$@" --help | grep -oE -- '--[a-z][a-z-]*' | grep -vxE -- '--(help|version)' | sort -u; }

common=$(section "Every command")
for opt in --help --version; do
  grep -qF -- "$(printf '%s' "$opt" | roff)" <<<"$common" || fail "$page: \"Every command\" does not name $opt"
done
subcommands=$("$repgen" --help | sed -n '/^Subcommands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$subcommands" ] || fail "repgen --help lists no subcommand"
for sub in $subcommands; do
  text=$(section "repgen $(printf '%s' "$sub" | roff)")
  [ -n "$text" ] || fail "$page has no section .SS \"repgen $sub\": document the subcommand there"
  for opt in $(options "$sub"); do
    grep -qF -- "$(printf '%s' "$opt" | roff)" <<<"$text" ||
      fail "$page: the section of repgen $sub does not name $opt: document the option there"
  done
done
echo "man page: ok"
