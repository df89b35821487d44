#!/usr/bin/env bash
# Prepares the database folder the program runs on and points the program's init.ini to it.
#   bash scripts/prepare-data.sh <folder of the program>
# The folder is $CHEQUES_DATA when it is set, on every run, so a new folder takes effect at
# once; otherwise ./data, which init.ini names only when it names nothing yet (a folder chosen
# in the program's own folder dialog stays). A folder without a database gets the demo one.
set -euo pipefail
bin="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
data="$(realpath -m "${CHEQUES_DATA:-$root/data}")"
mkdir -p "$data"
if [ ! -f "$data/automacao.mdb" ]; then
  "$bin/cheques-db" create --demo "$data/automacao.mdb"
fi
if [ -n "${CHEQUES_DATA:-}" ] || [ ! -f "$bin/init.ini" ]; then
  # The program reads init.ini in the Western 8-bit code page, lines ending CR LF.
  if ! printf '%s\r\n' "$data" | iconv -f UTF-8 -t CP1252 > "$bin/init.ini.new"; then
    rm -f "$bin/init.ini.new"
    echo "The folder $data cannot be named in init.ini; set CHEQUES_DATA to a folder with a plainer name." >&2
    exit 1
  fi
  if cmp -s "$bin/init.ini.new" "$bin/init.ini"; then rm -f "$bin/init.ini.new"
  else mv "$bin/init.ini.new" "$bin/init.ini"; fi
fi
echo "Database folder: $(head -n 1 "$bin/init.ini" | tr -d '\r' | iconv -f CP1252 -t UTF-8)"
