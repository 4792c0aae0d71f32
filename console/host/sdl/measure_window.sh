#!/bin/sh
# Measures the window host on a virtual X server (Xvfb): processor time of a
# program waiting for a key, reading a line (blinking cursor) and playing an
# animation, each over 10 s; trotwell's horse, without and with a video
# capture; a machine program busy-waiting on its own timer
# at 20 frames a second, with its tick rate over 60 s, beside a bare loop
# that only wakes at every tick; start to first frame;
# resident memory beside a bare SDL2 window drawn the same way.
# Usage: measure_window.sh [--scaler sharp|integer|smooth|crt] [BUILD_DIR]
#   (needs Xvfb, xdotool, cc, sdl2-config)
set -eu

scaler=sharp
if [ "${1:-}" = "--scaler" ]; then
    scaler=${2:?measure_window: --scaler needs a name}
    shift 2
fi
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
probe="$build/console/sdl_window_probe"
seconds=10
[ -x "$probe" ] || { echo "measure_window: $probe is not built" >&2; exit 2; }

work=$(mktemp -d)
xvfb=""
running=""
cleanup() {
    [ -n "$running" ] && kill "$running" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/bare_window" "$here/measure/bare_window.c" $(sdl2-config --cflags --libs)
cc -O2 -o "$work/first_frame" "$here/measure/first_frame.c" -lX11
cc -O2 -o "$work/tick_floor" "$here/measure/tick_floor.c"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset PV_WINDOW PV_KEYS PV_HEADLESS SDL_RENDER_DRIVER
PV_SCALER=$scaler
export PV_SCALER
echo "scaler: $scaler"

# Processor time of a process and its threads, ended ones included, in
# clock ticks (fields 14 and 15 of /proc/PID/stat).
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }
hz=$(getconf CLK_TCK)

window_of() {
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.05
    done
}

start() {  # TITLE PROGRAM: starts it and waits for its window
    (cd "$work" && exec "$2" 2>/dev/null) &
    running=$!
    window=$(window_of "$1")
    sleep 1
}

stop() { kill "$running" 2>/dev/null; wait "$running" 2>/dev/null || true; running=""; }

press() { xdotool windowfocus "$window"; xdotool key "$@"; sleep 0.5; }

# Percent of one core over the measuring time.
busy() {
    before=$(cpu_ticks "$running")
    sleep "$seconds"
    after=$(cpu_ticks "$running")
    awk -v d=$((after - before)) -v s="$seconds" -v hz="$hz" \
        'BEGIN { printf "%.1f%% (+-%.1f)", 100 * d / (s * hz), 100 / (s * hz) }'
}

rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

start "WINDOW PROBE" "$probe"
probe_rss=$(rss_kb "$running")
echo "waiting for a key:          $(busy) of a core over ${seconds} s"
press l
echo "reading a line (cursor):    $(busy)"
press Return a
echo "animation (30 frames/s):    $(busy)"
probe_peak=$(awk '/^VmHWM/ { print $2 }' /proc/"$running"/status)
stop

# With a sound device (SDL's dummy driver, which runs the callback as a
# device would): open for 2 s after the last sound, then resting.
SDL_AUDIODRIVER=dummy start "WINDOW PROBE" "$probe"
press b
echo "beep, then waiting (device): $(busy)"
stop

if [ -x "$build/bin/ledgerly" ]; then
    start "LEDGERSCOPE" "$build/bin/ledgerly"
    echo "ledgerly at its title page: $(busy)"
    stop
fi

if [ -x "$build/bin/trotwell" ]; then
    start "Z44 Sampler" "$build/bin/trotwell"
    echo "trotwell at its start speed: $(busy)"
    stop
    # The same with a video capture running (encoded on its own thread,
    # counted with the rest of the process).
    PV_CAPTURE_VIDEO="$work/z44.mp4" start "Z44 Sampler" "$build/bin/trotwell"
    echo "trotwell with a video capture: $(busy)"
    stop
fi

# What this machine charges for waking at every tick and nothing more: the
# floor under the machine program's figure.
echo "a bare loop waking 582.61 times a second: $("$work/tick_floor" "$seconds") of a core"

# The machine probe counts its ticks from "r" to "q"; the trace gives the
# times of the two keys.
machine_probe="$build/console/sdl_machine_probe"
if [ -x "$machine_probe" ]; then
    (cd "$work" && PV_TRACE=machine.trace PV_TEXTDUMP=machine.txt exec "$machine_probe" \
        2>/dev/null) &
    running=$!
    window=$(window_of "MACHINE PROBE")
    sleep 1
    press r
    echo "machine program polling:    $(busy) (animating at 20.09 frames/s)"
    sleep $((60 - seconds))
    press q
    wait "$running" || true
    running=""
    awk -v ticks="$(sed -n 's/.*TICKS \([0-9]*\).*/\1/p' "$work/machine.txt")" '
        / key 114 19$/ { from = $1 }
        / key 113 16$/ { to = $1 }
        END { printf "machine tick rate:          %.2f Hz over %.1f s (582.61 Hz: %+.3f%%)\n",
              ticks / (to - from), to - from, 100 * (ticks / (to - from) / 582.6105 - 1) }
    ' "$work/machine.trace"
fi

# The probe's blue in the middle of the 960x720 window; crt shades that row
# of the 200 as a scan line edge.
first_colour=0000AA
[ "$scaler" = crt ] && first_colour=000083
times=""
for _ in 1 2 3 4 5; do
    times="$times $("$work/first_frame" "WINDOW PROBE" "$first_colour" "$probe" 2>/dev/null)"
done
echo "start to first frame:      $times ms"

start "BARE WINDOW" "$work/bare_window"
bare_rss=$(rss_kb "$running")
stop
echo "resident memory:            $((probe_rss / 1024)) MB (peak $((probe_peak / 1024)) MB)," \
    "bare SDL2 window $((bare_rss / 1024)) MB: $(((probe_rss - bare_rss) / 1024)) MB more"
