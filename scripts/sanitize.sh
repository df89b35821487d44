#!/usr/bin/env bash
# The sanitizer run: a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan (no benchmarks), then every test in it, headless. The build's own flags make any
# finding end the test that hit it; leaks count as findings too.
#   scripts/sanitize.sh [extra cmake options]
# Needs what scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
# One ctest test per binary: under the sanitizers a process start costs over a second, which
# one process per test case would pay nine hundred times.
cmake -S . -B build-asan -DTALVEX_SANITIZE=ON -DTALVEX_BUILD_BENCH=OFF -DTALVEX_TEST_PER_BINARY=ON "$@"
cmake --build build-asan -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
(cd build-asan && ctest --output-on-failure -j"$jobs")
