#!/usr/bin/env bash
# The run command's database folder: CHEQUES_DATA counts on every run, not only the first; a
# run without it keeps the folder init.ini names; a relative folder is written whole.
#   bash scripts/tests/prepare-data-test.sh <path of cheques-db>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
ln -s "$1" "$work/bin/cheques-db"
failures=0
cases=0
check() {  # <what> <expected first line of init.ini>
  local got
  cases=$((cases + 1))
  got="$(head -n 1 "$work/bin/init.ini" | iconv -f CP1252 -t UTF-8)"
  if [ "$got" != "$2"$'\r' ]; then
    echo "FAILED: $1: init.ini names '${got%$'\r'}', expected '$2'"
    failures=$((failures + 1))
  elif [ ! -f "$2/automacao.mdb" ]; then
    echo "FAILED: $1: no database in $2"
    failures=$((failures + 1))
  fi
}
prepare() { bash "$here/../prepare-data.sh" "$work/bin" >/dev/null; }

CHEQUES_DATA="$work/primeira" prepare
check "first run" "$work/primeira"
CHEQUES_DATA="$work/segunda pasta" prepare
check "second run, another CHEQUES_DATA" "$work/segunda pasta"
(unset CHEQUES_DATA; prepare)
check "a run without CHEQUES_DATA keeps the folder" "$work/segunda pasta"
(cd "$work" && CHEQUES_DATA="relativa" prepare)
check "a relative folder" "$work/relativa"
# A database already there is kept as it is.
before="$(stat -c %Y "$work/primeira/automacao.mdb")"
sleep 1
CHEQUES_DATA="$work/primeira" prepare
check "back to the first folder" "$work/primeira"
cases=$((cases + 1))
[ "$(stat -c %Y "$work/primeira/automacao.mdb")" = "$before" ] || { echo "FAILED: the database was written again"; failures=$((failures + 1)); }

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
