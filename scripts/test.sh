#!/usr/bin/env bash
# Installs what is missing, builds everything with its tests and runs them all:
#   1. the Release build with every test;
#   2. the device link and settings built with clang under AddressSanitizer and
#      UndefinedBehaviorSanitizer, their tests, and a short run of each fuzzer.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

JOBS="${JOBS:-$(nproc)}"
# The file server tests start a private sshd, which needs its privilege
# separation folder when run as root.
if [ "$(id -u)" -eq 0 ]; then install -d -m 0755 /run/sshd; fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$JOBS"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DORVO_CORE_ONLY=ON -DORVO_SANITIZE=ON -DORVO_FUZZ=ON
cmake --build build-sanitize -j "$JOBS"

status=0
ctest --test-dir build --output-on-failure -j 2 2>&1 | tee build/ctest.log || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure 2>&1 | tee build-sanitize/ctest.log || status=1

# One closing line over both runs.
summary() { grep -Eo '[0-9]+ tests failed out of [0-9]+' "$1" | tail -1; }
read -r failed1 _ _ _ _ total1 <<<"$(summary build/ctest.log)"
read -r failed2 _ _ _ _ total2 <<<"$(summary build-sanitize/ctest.log)"
failed=$(( ${failed1:-1} + ${failed2:-1} ))
passed=$(( ${total1:-0} - ${failed1:-0} + ${total2:-0} - ${failed2:-0} ))
echo "tests: ${passed} passed, ${failed} failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
