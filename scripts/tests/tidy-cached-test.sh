#!/usr/bin/env bash
# The tidy step's order: every unit changed since the last commit CI passed on here (its own file,
# a header it includes through another, a .clang-tidy of its folder) is checked even once the
# budget is spent; the others wait; with no such commit known, every unit is checked. Runs the real
# clang-tidy over a small repository of its own, with a budget spent before the first check.
#   bash scripts/tests/tidy-cached-test.sh      (exits 77, a skip, without clang-tidy)
set -euo pipefail
script="$(cd "$(dirname "$0")/.." && pwd)/tidy-cached.py"
command -v clang-tidy >/dev/null && command -v clang++ >/dev/null || {
  echo "clang-tidy or clang++ missing: scripts/setup.sh installs them"
  exit 77
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
repo="$work/repo"
mkdir -p "$repo/sub" "$repo/build"
cd "$repo"
git init -q -b main
commit() { git add -A && git -c user.name=test -c user.email=test@localhost commit -q -m "$1"; }

printf 'Checks: "-*,bugprone-use-after-move"\n' >.clang-tidy
printf '#pragma once\ninline int shared() { return 1; }\n' >shared.h
printf '#pragma once\n#include "shared.h"\n' >inner.h
printf '#include "inner.h"\nint through() { return shared(); }\n' >through_header.cpp
printf 'int alone() { return 2; }\n' >alone.cpp
printf 'InheritParentConfig: true\n' >sub/.clang-tidy
printf 'int below() { return 3; }\n' >sub/below.cpp
python3 - "$repo" <<'EOF'
import json, sys
root = sys.argv[1]
units = ["through_header.cpp", "alone.cpp", "sub/below.cpp"]
json.dump([dict(directory=f"{root}/build", file=f"{root}/{u}",
                arguments=["c++", "-std=c++20", f"-I{root}", "-c", f"{root}/{u}", "-o", u + ".o"])
           for u in units], open(f"{root}/build/compile_commands.json", "w"))
EOF
commit "first"
first=$(git rev-parse HEAD)
git checkout -q -b side
printf 'int alone() { return 4; }\n' >alone.cpp
commit "a side branch's change"
side=$(git rev-parse HEAD)
git checkout -q main

failures=0
cases=0
# expect <what> <commits recorded as passed> <units expected unchecked>: a run with a fresh cache
# and a spent budget leaves exactly the expected units unchecked.
expect() {
  local cache="$work/cache-$cases" got
  cases=$((cases + 1))
  mkdir -p "$cache/talvex-tidy"
  [ -z "$2" ] || printf '%s\n' $2 >"$cache/talvex-tidy/ci-passed"
  if ! out=$(XDG_CACHE_HOME="$cache" python3 "$script" build -j 2 --budget 0.001 2>&1); then
    echo "FAILED: $1: the run failed"$'\n'"$out"
    failures=$((failures + 1))
    return
  fi
  got=$(sed -n 's/^clang-tidy: .* units not checked within .*: //p' <<<"$out")
  if [ "$got" != "$3" ]; then
    echo "FAILED: $1: left unchecked '$got', expected '$3'"$'\n'"$out"
    failures=$((failures + 1))
  fi
}

expect "no commit recorded: every unit" "" ""
expect "nothing changed since the recorded commit" "$first" "alone.cpp sub/below.cpp through_header.cpp"
printf '#pragma once\ninline int shared() { return 5; }\n' >shared.h
commit "a header included through another"
expect "a header two levels down" "$first" "alone.cpp sub/below.cpp"
expect "a branch that passed: from where it left" "$side 0123456789abcdef0123456789abcdef01234567" \
  "alone.cpp sub/below.cpp"
printf 'InheritParentConfig: true\nCheckOptions: []\n' >sub/.clang-tidy
expect "a folder's .clang-tidy, not yet committed" "$first" "alone.cpp"
git checkout -q sub/.clang-tidy
printf 'int alone() { return 6; }\n' >alone.cpp
commit "a unit's own file"
expect "the unit itself, after the passed commit became HEAD's parent" "$first $(git rev-parse HEAD~1)" \
  "sub/below.cpp through_header.cpp"

echo "$((cases - failures)) passed, $failures failed"
((failures == 0))
