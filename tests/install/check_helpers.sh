# Sourced by the install checks: a temporary folder removed on exit, a fixed
# report date, and whole-file comparisons that name what differs.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SOURCE_DATE_EPOCH=1700000000
fail() { echo "FAIL: $*" >&2; exit 1; }
same() { cmp -s "$1" "$2" || { diff -u "$1" "$2" | head -40 >&2; fail "$3"; }; }

# The installed command $1 writes the report of the example plant (a copy
# in $2) with its installed template $3, from another folder: the report the
# build folder's command $4 writes with that template named. The template is
# marked first, so that one read from the source tree instead shows.
expect_installed_template() {
  local repgen=$1 plant=$2 template=$3 tree_repgen=$4
  printf '<!-- installed -->\n' | cat - "$template" >"$tmp/marked.html"
  cp "$tmp/marked.html" "$template"
  "$tree_repgen" report --project "$plant/project.json" --template "$template" --out "$tmp/marked.expected"
  (cd / && "$repgen" report --project "$plant/project.json" --out "$tmp/marked.out")
  same "$tmp/marked.expected" "$tmp/marked.out" "$repgen: the report with its installed template"
}
