#!/usr/bin/env bash
# Runs every row of the misuse suite, each in a new empty folder and a
# process of its own, and names the rows that fail.
#   check_misuse.sh MISUSE_HOST
set -euo pipefail
host=$1
failed=()
rows=$("$host" --list)
for row in $rows; do
  dir=$(mktemp -d)
  if ! (cd "$dir" && "$host" "$row"); then failed+=("$row"); fi
  rm -rf "$dir"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "$(echo "$rows" | wc -w) rows passed"
