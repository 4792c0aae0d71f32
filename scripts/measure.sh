#!/bin/sh
# Measures every figure of the performance tables (docs/developers/performance.md)
# and prints those tables: the benchmark targets, the window host under Xvfb
# with each scaler, a switch of programs in the window, and the web site when
# it is built. Each figure is the median of REPEAT runs (benchmarks) or
# samples (the window) with its spread: ± the standard deviation for the
# benchmarks, the least and greatest sample for the window.
# Builds build/ as scripts/build.sh and test.sh do (RelWithDebInfo) first.
# Usage: scripts/measure.sh [--repeat N] [--seconds S]
#   --seconds: length of one processor-time sample in the window (default 3)
#   (takes some 20 minutes; needs what ./test.sh installs)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
repeat=10
seconds=3
while [ $# -gt 0 ]; do
    case $1 in
        --repeat) repeat=${2:?measure: --repeat needs a count}; shift 2 ;;
        --seconds) seconds=${2:?measure: --seconds needs a number}; shift 2 ;;
        *) echo "usage: scripts/measure.sh [--repeat N] [--seconds S]" >&2; exit 2 ;;
    esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DPV_BENCHMARKS=ON >/dev/null
cmake --build "$build" >/dev/null

# The benchmarks, as CSV of their aggregates.
for bench in console/console_bench cragmire/cragmire_bench ledgerly/ledgerly_bench \
    puzlmakr/puzlmakr_bench; do
    "$build/$bench" --benchmark_repetitions="$repeat" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null
done >"$work/bench.csv"

# "median (± deviation)" of a benchmark's processor time.
bench() {
    awk -F, -v name="\"$1" '
        function shown(ns) {
            if (ns >= 1e6) return sprintf(ns >= 1e7 ? "%.0f ms" : "%.1f ms", ns / 1e6)
            if (ns >= 1e3) return sprintf(ns >= 1e4 ? "%.0f µs" : "%.1f µs", ns / 1e3)
            return sprintf("%.0f ns", ns)
        }
        function ns(value, unit) {
            return value * (unit == "ms" ? 1e6 : unit == "us" ? 1e3 : unit == "s" ? 1e9 : 1)
        }
        index($1, name "_median\"") == 1 { median = ns($4, $5) }
        index($1, name "_stddev\"") == 1 { spread = ns($4, $5) }
        END { printf "%s (± %s)", shown(median), shown(spread) }
    ' "$work/bench.csv"
}

for scaler in sharp integer smooth crt; do
    only=--only-scaler
    [ "$scaler" = sharp ] && only=""
    sh "$root/console/host/sdl/measure_window.sh" --scaler "$scaler" --repeat "$repeat" \
        --seconds "$seconds" $only "$build" >"$work/window.$scaler"
done
window() { awk -F'\t' -v name="$2" '$1 == name { print $2 }' "$work/window.$1"; }
each_scaler() {
    printf '| %s |' "$1"
    for scaler in sharp integer smooth crt; do printf ' %s |' "$(window $scaler "$2")"; done
    printf ' %s |\n' "$3"
}

switch=$(sh "$root/console/host/sdl/measure_switch.sh" "$build" 50 "$repeat")

cat <<EOF
Build: $(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$build/CMakeCache.txt"), $(nproc) cores, $(date -u +%Y-%m-%d)

| what | 320×200 | 640×350 |
|---|---|---|
| line across the screen | $(bench BM_LineAcrossTheScreen/0) | $(bench BM_LineAcrossTheScreen/1) |
| redraw the whole screen with horizontal lines | $(bench BM_RedrawWholeScreenWithLines/0) | $(bench BM_RedrawWholeScreenWithLines/1) |
| filled box | $(bench BM_FilledBox/0) | $(bench BM_FilledBox/1) |
| flood fill of the whole screen | $(bench BM_FloodFillWholeScreen/0) | $(bench BM_FloodFillWholeScreen/1) |
| put a half-screen stored picture | $(bench BM_PutHalfScreenPicture/0) | $(bench BM_PutHalfScreenPicture/1) |
| 25 lines of text with scrolling | $(bench BM_PrintFullScreens/mode:4) | $(bench BM_PrintFullScreens/mode:16) |
| 25 lines of text with scrolling, 80×25 text | $(bench BM_PrintFullScreens/mode:3) | |
| cragmire: draw seven levels (3 × 8385 points) | $(bench BM_DrawSevenLevelsStandard) | $(bench BM_DrawSevenLevelsEnhanced) |

| what | time |
|---|---|
| cragmire: generate seven levels (8382 midpoints) | $(bench BM_GenerateSevenLevels) |
| cragmire: a whole headless run of seven levels | $(bench BM_HeadlessRunSevenLevels) |
| ledgerly: the projection model for 50 years | $(bench ProjectFiftyYears) |
| puzlmakr: \`check\` of a library of 100 000 puzzles | $(bench BM_CheckCommand/100000) (10 000: $(bench BM_CheckCommand/10000)) |
| the machine services: a second of timer interrupts at divisor 2048 (582 ticks) | $(bench BM_DeliverASecondOfTicks/iterations:1000) |
| the machine services: a key test that finds no key | $(bench BM_KeyTestFindingNoKey/iterations:1000000) |
| the window's drawing: a 320×200 frame rendered | $(bench BM_RenderCga320) |
| the window's drawing: comparing a frame with the one before, nothing changed | $(bench BM_FindFrameChanges/0) |
| the window's drawing: scaling to 960×720, sharp, the whole frame; trotwell's 192×106 pixels | $(bench BM_ScaleChangedRectangle/1/0); $(bench BM_ScaleChangedRectangle/0/0) |
| the same, crt | $(bench BM_ScaleChangedRectangle/1/3); $(bench BM_ScaleChangedRectangle/0/3) |

Window host (Xvfb, processor time in percent of one core; samples of $seconds s):

| what | sharp | integer | smooth | crt | goal |
|---|---|---|---|---|---|
$(each_scaler "a program waiting for a key" waiting "≤ 0.05 %")
$(each_scaler "its wake-ups a second" waiting_wakeups "≤ 2")
$(each_scaler "reading a line with the blinking cursor" reading_line "")
$(each_scaler "an animation of 30 frames a second" animation "≤ 5 % (crt ≤ 10 %)")
$(each_scaler "a machine program busy-waiting on its own timer, 20.09 frames a second" machine_program "≤ 2 %")
$(each_scaler "trotwell animating at its start speed" trotwell "≤ 2 %")
$(each_scaler "start to the first frame" first_frame "< 200 ms")
$(each_scaler "resident memory, and above a bare SDL2 window drawn the same way" resident_memory "≤ 15 MB above")

| what | measured | goal |
|---|---|---|
| a program waiting after a beep, with a sound device (SDL's dummy driver) | $(window sharp waiting_after_beep_device) | |
| ledgerly at its title page | $(window sharp ledgerly_title) | |
| resident memory with Mesa's OpenGL renderer (\`SDL_RENDER_DRIVER=opengl\`) | $(window sharp resident_memory_opengl) | |
| a bare loop that only sleeps until each of 582.61 ticks a second | $(window sharp tick_floor) | |
| the machine program's tick rate | $(window sharp tick_rate) | within 0.1 % of 582.61 Hz |
| trotwell, runs without a capture, alternated with those below (sharp) | $(window sharp trotwell_alternated) | |
| trotwell with a video capture running (\`--capture-video\`, sharp) | $(window sharp trotwell_capture) | |
| what the capture adds, run by run | $(window sharp capture_added) | ≤ 15 % |

| what | measured | goal |
|---|---|---|
| a switch from one program to the one started in its place, in the window | $switch | < 30 ms |
EOF

site="$root/build-web/site"
driver="$build/console/host/web/tests/node_modules"
if [ -d "$site" ] && [ -d "$driver" ]; then
    echo
    echo "The web site (console/host/web/tests/speed.js):"
    NODE_PATH="$driver" node "$root/console/host/web/tests/speed.js" "$site" "$build/bin"
else
    echo
    echo "The web site: not measured (build it with scripts/build-web.sh, and the tests' browser driver)"
fi
