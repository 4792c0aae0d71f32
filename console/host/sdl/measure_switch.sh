#!/bin/sh
# Measures a switch from one program to another in the window: the window
# probe starts itself in its place N times, on a virtual X server, each time
# shown and waiting for the key "h" that comes 20 ms after the last was
# taken. A switch is the time of that chain less the time of one start and
# end and the waits, over N. Prints the median of ROUNDS rounds (default 5)
# with the least and greatest.
# Usage: measure_switch.sh [BUILD_DIR] [N] [ROUNDS]   (needs Xvfb)
set -eu

build=$(cd "${1:-build}" && pwd)
switches=${2:-50}
rounds=${3:-5}
probe="$build/console/sdl_window_probe"
[ -x "$probe" ] || { echo "measure_switch: $probe is not built" >&2; exit 2; }

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset PV_WINDOW PV_HEADLESS SDL_RENDER_DRIVER
export PV_MUTE=1

# Seconds a chain of COUNT programs takes from the start to the end.
chain() {
    awk -v n="$1" 'BEGIN { while (n-- > 0) printf "{WAIT 20}h" }' >"$work/keys"
    start=$(date +%s.%N)
    (cd "$work" && PV_KEYS="$work/keys" "$probe" "$1" >/dev/null 2>&1)
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

for _ in $(seq "$rounds"); do
    one=$(chain 1)
    many=$(chain $((switches + 1)))
    echo "($many - $one) * 1000 / $switches - 20" | bc -l
done | sort -g | awk -v n="$switches" '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.1f ms (%.1f-%.1f ms), median of %d rounds of %d switches\n", m, v[1], v[NR], NR, n }'
