#!/usr/bin/env bash
# Set-up, Release build, sample data, then the benchmark in its run folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRIN_BUILD_TESTS=OFF -DDOVRIN_UNITY_BUILD=ON
cmake --build "$build"

if [ ! -x "$build/DovrinBench" ]; then
  echo "The build did not make $build/DovrinBench; see the build output above." >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running with SDL's offscreen video driver."
  export SDL_VIDEODRIVER=offscreen
  export DOVRIN_MESSAGEBOX=stderr
fi
cd "$build/run"
exec "$build/DovrinBench"
