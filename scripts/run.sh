#!/usr/bin/env bash
# Sets up, builds and starts the cheque program on its default database. The first time, it
# creates a database folder (./data, or $CHEQUES_DATA) with a demo database and writes an
# init.ini beside the program pointing to it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bin="$PWD/build/bin"
if [ ! -x "$bin/Cheques" ]; then
  echo "The build finished, but the program Cheques is not part of it yet."
  exit 0
fi
data="${CHEQUES_DATA:-$PWD/data}"
mkdir -p "$data"
if [ ! -f "$data/automacao.mdb" ]; then
  "$bin/cheques-db" create --demo "$data/automacao.mdb"
fi
if [ ! -f "$bin/init.ini" ]; then
  # The program reads init.ini in the Western 8-bit code page, lines ending CR LF.
  if ! printf '%s\r\n' "$data" | iconv -f UTF-8 -t CP1252 > "$bin/init.ini.new"; then
    rm -f "$bin/init.ini.new"
    echo "The folder $data cannot be named in init.ini; set CHEQUES_DATA to a folder with a plainer name." >&2
    exit 1
  fi
  mv "$bin/init.ini.new" "$bin/init.ini"
fi
"$bin/cheques-register" "$bin" >/dev/null
exec "$bin/Cheques" "$@"
