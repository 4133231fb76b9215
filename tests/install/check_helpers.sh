# Sourced by the install checks: a temporary folder removed on exit, a fixed
# report date, and whole-file comparisons that name what differs.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SOURCE_DATE_EPOCH=1700000000
fail() { echo "FAIL: $*" >&2; exit 1; }
same() { cmp -s "$1" "$2" || { diff -u "$1" "$2" | head -40 >&2; fail "$3"; }; }
