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
# The tests run one more at a time than there are cores, and most of them
# draw: the software renderer draws on the thread that calls it rather than
# starting a thread of its own for each core of the machine in every test,
# and the tests share the cores among them.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
# One test more than there are cores: the program and window tests spend part
# of their time waiting on the display server and the program's own frames.
ctest --output-on-failure -j "$(( $(nproc) + 1 ))"
