#!/usr/bin/env bash
# The static checks: every tracked C++ file formatted as .clang-format says, and clang-tidy
# (.clang-tidy) clean over the compile database of a built tree. Tidy remembers the units that
# passed (scripts/tidy-cached.py), so a second run checks only what changed.
#   scripts/lint.sh [build dir]        # default ./build; needs a finished build
#   scripts/lint.sh --format           # the format check only (needs no build)
#   scripts/lint.sh --tidy [build dir] # clang-tidy only
#   LINT_JOBS=N scripts/lint.sh        # parallel tidy runs (default: all cores)
#   LINT_TIDY_BUDGET=S scripts/lint.sh # start no new tidy check after S seconds (the rest: next run),
#                                      # except of units changed since the last commit CI passed on here
# The tools come with scripts/setup.sh (clang-format, clang-tidy, clang for preprocessing, python3).
set -euo pipefail
cd "$(dirname "$0")/.."
format=1 tidy=1
case "${1:-}" in
  --format) tidy=0; shift ;;
  --tidy) format=0; shift ;;
esac
build="${1:-build}"

status=0
if ((format)); then
  echo "== clang-format"
  if git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror; then
    echo "format: clean"
  else
    echo "format: findings above (fix with clang-format -i)"
    status=1
  fi
fi
if ((tidy)); then
  echo "== clang-tidy"
  budget=()
  [ -z "${LINT_TIDY_BUDGET:-}" ] || budget=(--budget "$LINT_TIDY_BUDGET")
  python3 scripts/tidy-cached.py "$build" -j "${LINT_JOBS:-$(nproc)}" "${budget[@]}" || status=1
fi
exit "$status"
