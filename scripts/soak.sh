#!/usr/bin/env bash
# The soak check: the benchmark left running. DovrinBench runs in a window on
# its own X server (Xvfb, 1280 x 720) and is driven there by real input
# (xdotool). It measures by itself at the start (the benchmark run); then, on
# the title screen, each press of re-measure starts the next measurement,
# alternately the attract run and the benchmark run, so that the attract runs
# between the benchmark runs. After the last measurement the program is
# closed through exit and the quit confirmation. The figure of each
# measurement comes from the program's trace (DOVRIN_TRACE), its resident
# memory from /proc once the title screen shows again. Optionally the graphics
# device is lost and reset at random frames all along (DOVRIN_DEVICE_LOSS),
# and the game is left running for a number of game days (GameLongRunTest).
#
#   scripts/soak.sh            ten measurements; then a run of one
#                              measurement with a thousand device losses; a
#                              game year; in optimised builds made here
#   scripts/soak.sh --short    CI's form: two measurements with a hundred
#                              device losses in the same run; no game run (CI
#                              runs the game month among its tests)
# Options:
#   --measurements N   measurements in the soak run (10)
#   --losses N         device losses in the soak run itself (0)
#   --loss-run N       a further run with N losses, measuring until all are
#                      taken (1000; 0: none)
#   --game-days N      game days of GameLongRunTest (365; 0: none)
#   --program FILE     the DovrinBench to run (default: built here, Release,
#                      in build/release)
#   --tests FILE       the test program of the game run (default: built here,
#                      optimised, in build/soak)
#   --out DIR          where the traces, the figures and the summary go
#                      (build/soak-out)
# Ends with status 0 when every check held, 1 otherwise; the summary, with
# the table of the measurements, is in DIR/summary.txt.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

measurements=10
losses=0
loss_run=1000
game_days=365
program=""
tests=""
out="$root/build/soak-out"
while (($#)); do
  case "$1" in
    --short) measurements=2; losses=100; loss_run=0; game_days=0 ;;
    --measurements) measurements="$2"; shift ;;
    --losses) losses="$2"; shift ;;
    --loss-run) loss_run="$2"; shift ;;
    --game-days) game_days="$2"; shift ;;
    --program) program="$2"; shift ;;
    --tests) tests="$2"; shift ;;
    --out) out="$2"; shift ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
for n in "$measurements" "$losses" "$loss_run" "$game_days"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "soak.sh: not a count: $n" >&2; exit 2; }
done
((measurements >= 1)) || { echo "soak.sh: at least one measurement" >&2; exit 2; }

if [ -z "$program" ] || { ((game_days > 0)) && [ -z "$tests" ]; }; then
  "$root/scripts/setup.sh"
fi
if [ -z "$program" ]; then
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRIN_BUILD_TESTS=OFF -DDOVRIN_UNITY_BUILD=ON
  cmake --build "$build"
  program="$build/DovrinBench"
fi
if ((game_days > 0)) && [ -z "$tests" ]; then
  build="$root/build/soak"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRIN_BUILD_TESTS=ON -DDOVRIN_SANITIZE=OFF \
    -DDOVRIN_UNITY_BUILD=ON
  cmake --build "$build"
  tests="$build/tests/dovrin_tests"
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "soak.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
[ -x "$program" ] || { echo "soak.sh: no program at $program" >&2; exit 1; }
run_source="$(dirname "$program")/run"
[ -f "$run_source/Dovrin.ini" ] || { echo "soak.sh: no run folder at $run_source" >&2; exit 1; }

mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
: > "$out/summary.txt"
note() { echo "$*" | tee -a "$out/summary.txt"; }
fail() { note "FAIL: $*"; failures=$((failures + 1)); }

# --- The X server --------------------------------------------------------
start_xvfb() {
  local fifo="$work/display" number=""
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$fifo" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  read -r -t 60 number <"$fifo" || true
  [ -n "$number" ] || { echo "soak.sh: the X server did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$number"
}

# --- The trace -----------------------------------------------------------
# The value of word `name` in the last frame line of the trace.
last_frame_word() {
  awk -v name="$1" '/^frame=/ { line = $0 } END {
      n = split(line, w, " ")
      for (i = 1; i <= n; ++i) { split(w[i], kv, "="); if (kv[1] == name) { print kv[2]; exit } } }' "$trace"
}
# The measurement lines, each after the kind of run it ends: "run" for the
# benchmark run (window 59), "attract" for the attract run (window 57).
measurement_lines() {
  awk '/^frame=/ { if ($0 ~ / run=1 /) by = "run"; else if ($0 ~ / attract=1 /) by = "attract" }
       /^measured / { print by, $0; by = "" }' "$trace"
}
measured_at_least() { [ "$(measurement_lines | wc -l)" -ge "$1" ]; }
resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# The resident part of the anonymous mappings other than the main heap: the
# worker threads' heaps, the large blocks and the graphics driver's memory.
# (The main heap's resident size moves by megabytes with what lies at its
# top when it is read; this part holds still once the program has settled.)
anonymous_kib() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { anonymous = (NF == 5) } /^Rss:/ { if (anonymous) sum += $2 }
       END { print sum + 0 }' "/proc/$1/smaps" 2>/dev/null || echo 0
}
alive() { kill -0 "$1" 2>/dev/null; }
# The trace has `2` frames more than frame `1`.
frames_drawn_since() { local now; now="$(last_frame_word frame)"; [ -n "$now" ] && ((now >= $1 + $2)); }

# Waits until `condition` holds; false when the program has ended or after
# `limit` seconds, a guard against a program that hangs, far beyond what a
# slow machine needs.
wait_for() {
  local limit="$1"; shift
  local waited=0
  until "$@"; do
    alive "$program_pid" || return 1
    sleep 0.5
    waited=$((waited + 1))
    ((waited < limit * 2)) || return 1
  done
}

# The title screen stands still: the last frames show it alone (no run, no
# attract run) for three seconds of the program's own clock, past its fade.
title_settled() {
  awk '/^frame=/ {
      t = 0; r = 0; a = 0; ms = 0
      n = split($0, w, " ")
      for (i = 1; i <= n; ++i) {
        split(w[i], kv, "=")
        if (kv[1] == "title") t = kv[2]; else if (kv[1] == "run") r = kv[2]
        else if (kv[1] == "attract") a = kv[2]; else if (kv[1] == "ms") ms = kv[2]
      }
      if (t == 1 && r == 0 && a == 0) { if (since == "") since = ms; last = ms } else since = ""
    } END { exit !(since != "" && last - since >= 3000) }' "$trace"
}
# The title screen has handed over: to the attract run, or to the benchmark
# run and the map load before its flight. The three words come from the same
# line: read one after another, they may come from two frames (the last
# frame line with the run and the title open, then the first of the map load
# with neither) and together describe neither.
title_left() {
  awk '/^frame=/ { line = $0 } END {
      n = split(line, w, " ")
      for (i = 1; i <= n; ++i) { split(w[i], kv, "="); f[kv[1]] = kv[2] }
      exit !(f["title"] != 1 || f["run"] == 1 || f["attract"] == 1) }' "$trace"
}

# The pointer comes to the point from beside it: a move with --sync to where
# the pointer stands already waits for a motion that does not come (some
# fifteen seconds, with the program's window under the pointer).
click() { xdotool mousemove --sync "$(($1 - 1))" "$2" mousemove --sync "$1" "$2" click 1; }
# The title screen's buttons and the quit confirmation's yes, at 1280 x 720.
click_remeasure() { click 640 300; }
click_exit() { click 640 317; }
click_quit_yes() { click 686 379; }

# --- One run of the program ---------------------------------------------
# run_program NAME MEASUREMENTS LOSSES [UNTIL_LOST]
# Leaves the figures in $out/NAME-figures.txt, a line a measurement:
# number, kind, frames, seconds, fps, the figure shown, resident KiB, the
# resident KiB of the anonymous mappings outside the main heap. With
# UNTIL_LOST, MEASUREMENTS is the most: the program measures again until all
# of its planned device losses have been taken, or until a measurement took
# none (the losses come a few frames apart, so a slow machine needs more
# measurements than a fast one, but every measurement takes some).
run_program() {
  local name="$1" count="$2" loss="$3" until_lost="${4:-0}"
  local folder="$work/$name" entry
  # The data is shared with the build's run folder; what the program writes
  # is the run's own: the settings file, the saved games and the bitmap
  # fonts' folder, where its first start renders the fonts from the
  # character lists.
  mkdir -p "$folder/Data/bmf"
  for entry in "$run_source"/Data/*; do
    [ "$(basename "$entry")" = bmf ] || ln -s "$entry" "$folder/Data/"
  done
  cp "$run_source"/Data/bmf/un0[12].bin "$folder/Data/bmf/"
  for entry in "$run_source"/*; do
    case "$(basename "$entry")" in
      Data) ;;
      Dovrin.ini | savedata) cp -R "$entry" "$folder/" ;;
      *) ln -s "$entry" "$folder/" ;;
    esac
  done
  trace="$out/$name-trace.txt"
  : > "$trace"
  # A sanitizer build checks for leaks at the end; the system libraries
  # that keep a few allocations to the end are not the program's leaks, and
  # the dynamic-TLS tracking trips over a driver library's stale block.
  printf 'leak:%s\n' libGLX_mesa libgallium libEGL_mesa libdbus libfontconfig libX11 libSDL2 > "$work/lsan.supp"
  local env=(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DOVRIN_MESSAGEBOX=stderr "DOVRIN_TRACE=$trace"
             "LSAN_OPTIONS=suppressions=$work/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0")
  if ((loss > 0)); then env+=("DOVRIN_DEVICE_LOSS=$loss"); fi
  (cd "$folder" && exec env "${env[@]}" "$program") >"$out/$name-stdout.txt" 2>"$out/$name-stderr.txt" &
  program_pid=$!
  local figures="$out/$name-figures.txt" k tries line taken lost_before=0
  : > "$figures"
  for ((k = 1; k <= count; ++k)); do
    if ((k > 1)); then
      for tries in 1 2 3; do
        click_remeasure
        if wait_for 30 title_left; then break; fi
      done
      title_left || measured_at_least "$k" || { fail "$name: re-measure did not start measurement $k"; break; }
    fi
    wait_for 1200 measured_at_least "$k" || { fail "$name: measurement $k did not end"; break; }
    wait_for 300 title_settled || { fail "$name: no title screen after measurement $k"; break; }
    line="$(measurement_lines | sed -n "${k}p")"
    awk -v k="$k" -v rss="$(resident_kib "$program_pid")" -v anon="$(anonymous_kib "$program_pid")" '{
        for (i = 3; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
        print k, $1, f["frames"], f["seconds"], f["fps"], (f["shown"] == "" ? "-" : f["shown"]), rss, anon
      }' <<<"$line" >> "$figures"
    if ((until_lost)); then
      taken="$(grep -c '^device-reset ' "$trace" || true)"
      if ((taken >= loss || taken == lost_before)); then
        count="$k"
        break
      fi
      lost_before="$taken"
    fi
  done
  # Exit, then yes on the quit confirmation.
  local waited
  for tries in 1 2 3; do
    alive "$program_pid" || break
    local from
    from="$(last_frame_word frame)"
    click_exit
    # The confirmation opens in a frame after the press: yes is pressed once
    # the program has drawn a few more (a loaded machine draws a frame in
    # seconds), and a second has passed.
    sleep 1
    wait_for 300 frames_drawn_since "${from:-0}" 3 || true
    click_quit_yes
    # The sanitizers' checks at the end take a while on a loaded machine.
    for waited in $(seq 1 600); do alive "$program_pid" || break; sleep 0.5; done
  done
  local status=0
  if alive "$program_pid"; then
    fail "$name: the quit confirmation did not end the program"
    kill "$program_pid" 2>/dev/null || true
  fi
  wait "$program_pid" || status=$?
  program_pid=""
  ((status == 0)) || fail "$name: the program ended with status $status (see $out/$name-stderr.txt)"
  if grep -q 'LeakSanitizer\|AddressSanitizer\|runtime error:' "$out/$name-stderr.txt"; then
    fail "$name: the sanitizers reported (see $out/$name-stderr.txt)"
  fi
  local got
  got="$(wc -l < "$figures")"
  ((got == count)) || fail "$name: $got of $count measurements"
}

# The device resets of a run: as many as asked for, each drawing the same
# picture as before its loss.
check_losses() {
  local name="$1" expected="$2" file="$out/$1-trace.txt" resets differing
  resets="$(grep -c '^device-reset ' "$file" || true)"
  differing="$(grep '^device-reset ' "$file" | grep -vc ' same=1' || true)"
  note "$name: $resets device resets of $expected asked for, $differing pictures differing after a reset"
  ((resets == expected)) || fail "$name: $resets device resets, $expected asked for"
  ((differing == 0)) || fail "$name: $differing pictures after a reset differ from those before the loss"
}

start_xvfb
note "DovrinBench: $program"
note "X server $DISPLAY, 1280 x 720; $measurements measurements, $losses device losses in the same run"

run_program soak "$measurements" "$losses"
{
  echo
  echo "| Measurement | Run | Frames | Seconds | Frames per second | Shown | Resident memory (MiB) | Of it anonymous, outside the main heap (MiB) |"
  echo "|---:|---|---:|---:|---:|---:|---:|---:|"
  awk '{ printf "| %d | %s | %d | %d | %d | %s | %.1f | %.1f |\n", $1, $2, $3, $4, $5, $6, $7 / 1024, $8 / 1024 }' \
    "$out/soak-figures.txt"
  echo
} | tee -a "$out/summary.txt"
if [ -s "$out/soak-figures.txt" ]; then
  # The figures of each kind of run agree within the machine's noise: each
  # lies within a tenth of the median of its kind (a shared machine's frame
  # rate wanders by a few per cent from one flight to the next), or within
  # 2 fps where the rate is so low that a frame more or less moves the
  # figure.
  # The memory: the heap settles over the first map loads (each benchmark
  # run loads the map afresh, and the allocator's free space takes a few
  # loads to fit the pattern) and then holds. The resident memory after each
  # measurement from the second on stays within 24 MiB of that after the
  # second (it rises by 10 to 18 MiB in a sound run); and the anonymous
  # memory outside the main heap grows by no more than 1 MiB over the last
  # five measurements (two or three map loads; it moves by half a megabyte
  # at most in a sound run, and a megabyte kept for each load shows there).
  awk '
    { n[$2]++; fps[$2, n[$2]] = $5; sum[$2] += $5; rss[NR] = $7; anon[NR] = $8 }
    END {
      for (kind in n) {
        m = n[kind]
        for (i = 1; i <= m; ++i) v[i] = fps[kind, i]
        for (i = 2; i <= m; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        median = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
        bound = median / 10; if (bound < 2) bound = 2
        mean = sum[kind] / m; var = 0
        for (i = 1; i <= m; ++i) var += (v[i] - mean) ^ 2
        printf "%s: %d measurements, median %.1f fps, mean %.1f, lowest %d, highest %d, deviation %.1f %%\n",
               kind, m, median, mean, v[1], v[m], mean ? 100 * sqrt(var / m) / mean : 0
        if (median - v[1] > bound || v[m] - median > bound) {
          printf "FAIL: the %s figures stray more than %.1f fps from their median\n", kind, bound; bad = 1
        }
      }
      if (NR >= 3 && rss[2] > 0) {
        high = 2
        for (i = 3; i <= NR; ++i) if (rss[i] > rss[high]) high = i
        printf "memory: %.1f MiB after the second measurement, %.1f MiB after the last, at most %.1f MiB (after measurement %d, %+.1f MiB)\n",
               rss[2] / 1024, rss[NR] / 1024, rss[high] / 1024, high, (rss[high] - rss[2]) / 1024
        if (rss[high] - rss[2] > 24 * 1024) {
          printf "FAIL: the memory after measurement %d is more than 24 MiB above that after the second\n", high; bad = 1
        }
        from = NR - 5; if (from < 2) from = 2
        printf "memory outside the main heap: %.1f MiB after measurement %d, %.1f MiB after the last (%+.1f MiB)\n",
               anon[from] / 1024, from, anon[NR] / 1024, (anon[NR] - anon[from]) / 1024
        if (anon[NR] - anon[from] > 1024) {
          printf "FAIL: the memory outside the main heap grew by more than 1 MiB from measurement %d to the last\n", from; bad = 1
        }
      }
      exit bad
    }' "$out/soak-figures.txt" > "$work/judgement.txt" || failures=$((failures + 1))
  tee -a "$out/summary.txt" < "$work/judgement.txt"
fi
if ((losses > 0)); then check_losses soak "$losses"; fi

if ((loss_run > 0)); then
  note "device-loss run: $loss_run losses, measuring until all are taken"
  run_program losses "$loss_run" "$loss_run" 1
  check_losses losses "$loss_run"
fi

if ((game_days > 0)); then
  note "game run: $game_days game days at the top time speed"
  if DOVRIN_LONG_RUN_DAYS="$game_days" "$tests" --gtest_filter='GameLongRunTest.*' > "$out/game-run.txt" 2>&1; then
    note "game run: passed"
  else
    fail "game run: failed (see $out/game-run.txt)"
  fi
  grep -v '^\[' "$out/game-run.txt" | tee -a "$out/summary.txt" || true
fi

if ((failures)); then
  note "soak: $failures failure(s); details in $out"
  exit 1
fi
note "soak: every check held"
