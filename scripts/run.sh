#!/usr/bin/env bash
# Sets up, builds and starts the cheque program on its database. It builds only what it runs
# (the program, its libraries and tools), not the tests and benchmarks. The database folder is
# ./data, or $CHEQUES_DATA on every run that sets it (scripts/prepare-data.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
TALVEX_TARGETS="Cheques Kavenum TovanControlsLight Folhara cheques-db cheques-register" bash scripts/setup.sh
bin="$PWD/build/bin"
if [ ! -x "$bin/Cheques" ]; then
  echo "The build finished, but the program Cheques is not part of it yet."
  exit 0
fi
bash scripts/prepare-data.sh "$bin"
"$bin/cheques-register" "$bin" >/dev/null
exec "$bin/Cheques" "$@"
