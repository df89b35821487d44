#!/usr/bin/env bash
# The static checks: every tracked C++ file formatted as .clang-format says, and clang-tidy
# (.clang-tidy) clean over the compile database of a built tree. Tidy remembers the units that
# passed (scripts/tidy-cached.py), so a second run checks only what changed.
#   scripts/lint.sh [build dir]        # default ./build; needs a finished build
#   LINT_JOBS=N scripts/lint.sh        # parallel tidy runs (default: all cores)
# The tools come with scripts/setup.sh (clang-format, clang-tidy, clang for preprocessing, python3).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

status=0
echo "== clang-format"
if git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror; then
  echo "format: clean"
else
  echo "format: findings above (fix with clang-format -i)"
  status=1
fi

echo "== clang-tidy"
python3 scripts/tidy-cached.py "$build" -j "${LINT_JOBS:-$(nproc)}" || status=1
exit "$status"
