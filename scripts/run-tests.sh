#!/usr/bin/env bash
# Set-up, a build with AddressSanitizer and UndefinedBehaviorSanitizer (turn
# them off with DOVRIN_SANITIZE=OFF), sample data, then every test through
# CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

sanitize="${DOVRIN_SANITIZE:-ON}"
build="$root/build/test"
# The engine and the programs are optimised lightly (-O1, line tables for the
# sanitizers' reports): the whole-program tests load the city, run the
# simulation and draw frames, and unoptimised sanitized code takes twice as
# long at it. The test program's own code stays unoptimised (see
# tests/CMakeLists.txt).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDOVRIN_SANITIZE="$sanitize" -DDOVRIN_UNITY_BUILD=ON \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
cmake --build "$build"

cd "$build"
# The software renderer draws with as many threads as the machine has cores
# unless told: as many as this run may use.
export LP_NUM_THREADS="${LP_NUM_THREADS:-$(nproc)}"
# One test more than there are cores: the program and window tests spend part
# of their time waiting on the display server and the program's own frames.
ctest --output-on-failure -j "$(( $(nproc) + 1 ))"
