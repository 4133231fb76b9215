#!/usr/bin/env bash
# The layer check on small trees of its own: a tree that keeps the layers
# passes; an include against them, a path up, and a source file that no
# CMake list names each fail the check with a message that names the file.
#   check_layers_test.sh CMAKE CHECK_SCRIPT WORK_DIR
set -euo pipefail
cmake=$1 check=$2 work=$3
rm -rf "$work"; mkdir -p "$work"

# tree NAME: a tree whose areas include what they may, its sources listed.
tree() {
  local t=$work/$1
  mkdir -p "$t/src/base" "$t/src/host" "$t/src/template" "$t/src/tables" "$t/src/report" "$t/src/project"
  echo '#include <string>' > "$t/src/base/a.h"
  printf '#include "base/a.h"\n' > "$t/src/host/b.h"
  printf '#include "host/b.h"\n#include "base/a.h"\n' > "$t/src/project/c.cpp"
  printf '#include "host/b.h"\n' > "$t/src/template/d.cpp"
  printf '#include "template/d.h"\n#include "tables/e.h"\n' > "$t/src/tables/e.cpp"
  printf '#include "tables/e.h"\n#include "report/f.h"\n' > "$t/src/report/f.cpp"
  mkdir -p "$t/tools/files" "$t/tools/print" "$t/tools/xlsx" "$t/tools/cli"
  printf '#include "base/a.h"\n#include "report/f.h"\n' > "$t/tools/files/g.cpp"
  printf '#include "files/g.h"\n' > "$t/tools/print/h.cpp"
  printf '#include "base/a.h"\n' > "$t/tools/xlsx/i.cpp"
  printf '#include <CLI/CLI.hpp>\n#include "print/h.h"\n#include "xlsx/i.h"\n#include "project/c.h"\n' > "$t/tools/cli/j.cpp"
  printf 'add_library(x project/c.cpp template/d.cpp tables/e.cpp report/f.cpp)\n' > "$t/CMakeLists.txt"
  printf 'add_library(z files/g.cpp print/h.cpp xlsx/i.cpp cli/j.cpp)\n' > "$t/tools/CMakeLists.txt"
  echo "$t"
}

# check TREE WANT [TEXT]: the check passes (WANT=pass) or fails with TEXT.
check() {
  local out status=0
  out=$("$cmake" -DSOURCE_DIR="$1" -DBINARY_DIR="$1/build" -P "$check" 2>&1) || status=$?
  if [ "$2" = pass ]; then
    [ $status -eq 0 ] || { echo "expected a pass for $1:"; echo "$out"; exit 1; }
  else
    [ $status -ne 0 ] || { echo "expected a failure for $1"; exit 1; }
    grep -qF -- "$3" <<<"$(tr -s ' \n' ' ' <<<"$out")" ||
      { echo "expected \"$3\" for $1:"; echo "$out"; exit 1; }
  fi
}

good=$(tree good)
# A build folder inside the tree holds files of its own and is not looked at.
mkdir -p "$good/build/gen"; printf '#include "report/f.h"\n' > "$good/build/gen/g.cpp"
check "$good" pass

# refused NAME FILE LINE MESSAGE: a good tree with LINE added to FILE fails
# the check with MESSAGE.
refused() {
  local t
  t=$(tree "$1")
  printf '%s\n' "$3" >> "$t/$2"
  check "$t" fail "$4"
}

refused up src/tables/e.cpp '#include "report/f.h"' \
  'src/tables/e.cpp: includes "report/f.h": tables may include only base, host, template, tables'
refused core src/report/f.cpp '#include "project/c.h"' \
  'src/report/f.cpp: includes "project/c.h": report may include only base, host, template, tables, costs, report'
refused boundary src/host/b.h '#include "project/c.h"' \
  'src/host/b.h: includes "project/c.h": host may include only base, host'
refused path src/template/d.cpp '#include "../report/f.h"' \
  'src/template/d.cpp: includes "../report/f.h": name the area, not a path up'
# The command's rooms: across them only downwards, never into cli, and
# CLI11 only in cli.
refused room tools/files/g.cpp '#include "print/h.h"' \
  'tools/files/g.cpp: includes "print/h.h": files may include only base, report, files'
refused into_cli tools/xlsx/i.cpp '#include "cli/j.h"' \
  'tools/xlsx/i.cpp: includes "cli/j.h": xlsx may include only base, workbook, xlsx'
refused cli11 tools/print/h.cpp '#include <CLI/CLI.hpp>' \
  'tools/print/h.cpp: includes CLI11: only cli reads the command line'
refused loose tools/k.cpp '#include "base/a.h"' \
  'tools/k.cpp: belongs in a room of tools/'
refused unlisted src/base/new_piece.cpp '#include "base/a.h"' \
  'src/base/new_piece.cpp: named in no source list of a CMake file'
# A name that is only the end of a listed one is not listed.
suffix=$(tree suffix)
printf '#include "tables/e.h"\n' > "$suffix/src/report/item_f.cpp"
printf '#include "tables/e.h"\n' > "$suffix/src/report/m_f.cpp"
printf 'add_library(y report/item_f.cpp)\n' >> "$suffix/CMakeLists.txt"
check "$suffix" fail 'src/report/m_f.cpp: named in no source list of a CMake file'

echo "layer check: all cases as expected"
