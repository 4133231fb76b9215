#!/usr/bin/env bash
# The bash and zsh completion scripts that repgen makes from its options
# load in a plain shell without a word on standard error, register for
# repgen, and complete subcommands, options and file arguments.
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

# zsh completes only in its line editor: an interactive zsh on a pseudo
# terminal (zpty), the script found through fpath by compinit, each line
# typed with a tab, then a key whose widget appends the completed line to a
# file.
command -v zsh >/dev/null || fail "zsh is not installed (apt-get install zsh)"
lines=('repgen rep' 'repgen items --it' 'repgen report --project pl' 'repgen check-template --outl')
want=$'repgen report \nrepgen items --item-store \nrepgen report --project plant.json \nrepgen check-template --outline '
cat >"$tmp/zsh-run.zsh" <<'RUN'
zmodload zsh/zpty || exit 1
dir=$1; shift
zpty z zsh -f -i
zpty -w z "exec 2>$dir/zsh-err; cd $dir; fpath=($dir \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "typed() { print -r -- \"\$BUFFER\" >>$dir/zsh-out; BUFFER=''; }; zle -N typed; bindkey '^Xp' typed"
for line in "$@"; do zpty -w -n z "$line"$'\t\C-Xp'; done
for i in {1..100}; do
  [[ -f $dir/zsh-out && $(wc -l <$dir/zsh-out) -ge $# ]] && break
  sleep 0.1
done
zpty -w z 'exit'
zpty -d z
RUN
timeout 60 zsh -f "$tmp/zsh-run.zsh" "$tmp" "${lines[@]}" || fail "zsh did not run the completion"
[ ! -s "$tmp/zsh-err" ] || fail "zsh wrote to standard error: $(cat "$tmp/zsh-err")"
got=$(cat "$tmp/zsh-out" 2>/dev/null || true)
[ "$got" = "$want" ] || fail "zsh completed: $got; wanted: $want"
echo "completion: ok"
