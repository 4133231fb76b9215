#!/usr/bin/env bash
# A Windows build's DLL and programs need no DLL that a Windows machine
# lacks: the compiler's runtime is linked in, and the system's DLLs (and,
# for a host, librepgen.dll) are all they import. ADVAPI32.dll holds the
# registry's calls, through which repgen.exe finds the browser for --pdf.
#   check_imports.sh OBJDUMP FILE...
set -euo pipefail
objdump=$1
shift
allowed="KERNEL32.dll msvcrt.dll ADVAPI32.dll librepgen.dll"
for file in "$@"; do
  imports=$("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p' | sort -u | tr '\n' ' ')
  for dll in $imports; do
    case " $allowed " in
      *" $dll "*) ;;
      *) echo "$(basename "$file") needs $dll"; exit 1 ;;
    esac
  done
  echo "$(basename "$file"): $imports"
done
