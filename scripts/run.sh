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
  printf '%s\r\n' "$data" > "$bin/init.ini"
fi
"$bin/cheques-register" "$bin" >/dev/null
exec "$bin/Cheques" "$@"
