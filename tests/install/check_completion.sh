#!/usr/bin/env bash
# The bash completion script that repgen makes from its options loads in a
# plain bash without a word on standard error, registers for repgen, and
# completes subcommands, options and file arguments; the zsh script is
# made too.
#   check_completion.sh REPGEN
set -euo pipefail
repgen=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$repgen" completions bash >"$tmp/repgen"
"$repgen" completions zsh >"$tmp/_repgen"
head -1 "$tmp/_repgen" | grep -qx '#compdef repgen' || fail "the zsh script does not start with #compdef repgen"
touch "$tmp/plant.json"

# complete WORDS...: what the script offers for the last word.
cat >"$tmp/run.sh" <<'RUN'
set -u
source "$1" || exit 1
shift
cd "$(dirname "$0")"
complete -p repgen >/dev/null || { echo "no completion registered for repgen" >&2; exit 1; }
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_repgen
printf '%s\n' "${COMPREPLY[@]}"
RUN
offered() { bash --norc --noprofile "$tmp/run.sh" "$tmp/repgen" "$@" 2>"$tmp/err"; }
check() {
  local want=$1; shift
  local got
  got=$(offered "$@") || fail "completing '$*': $(cat "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "completing '$*' wrote to standard error: $(cat "$tmp/err")"
  [ "$got" = "$want" ] || fail "completing '$*' offered: $got; wanted: $want"
}
check "report" repgen rep
check $'--project\n--process-store\n--project-name' repgen report --pro
check "plant.json" repgen report --project pl
check "--item-store" repgen items --it
check "plant.json" repgen check-template pl
check $'--outline' repgen check-template --out
echo "completion: ok"
