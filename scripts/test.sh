#!/usr/bin/env bash
# Sets up, builds and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
set +e
(cd build && ctest --output-on-failure -j"$jobs") 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
# ctest lists skipped tests after its summary: end on the summary line itself.
grep -E '^[0-9]+% tests passed' "$log" | tail -n 1
exit "$status"
