#!/bin/sh
# Measures the window host on a virtual X server (Xvfb), each figure the
# median of REPEAT samples with their least and greatest: processor time of
# a program waiting for a key (with its wake-ups a second), reading a line
# (blinking cursor) and playing an animation; trotwell's horse, without and
# with a video capture, alternated run by run; a machine program
# busy-waiting on its own timer at 20 frames a second, with its tick rate,
# beside a bare loop that only wakes at every tick; start to first frame;
# resident memory beside a bare SDL2 window drawn the same way.
# Prints "NAME<TAB>FIGURE" lines (scripts/measure.sh makes the tables).
# Usage: measure_window.sh [--scaler sharp|integer|smooth|crt] [--repeat N]
#        [--seconds S] [--only-scaler] [BUILD_DIR]
#   --only-scaler leaves out what does not depend on the scaler.
#   (needs Xvfb, xdotool, cc, sdl2-config)
set -eu

scaler=sharp
repeat=10
seconds=3
all=1
while [ $# -gt 0 ]; do
    case $1 in
        --scaler) scaler=${2:?measure_window: --scaler needs a name}; shift 2 ;;
        --repeat) repeat=${2:?measure_window: --repeat needs a count}; shift 2 ;;
        --seconds) seconds=${2:?measure_window: --seconds needs a number}; shift 2 ;;
        --only-scaler) all=""; shift ;;
        *) break ;;
    esac
done
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
probe="$build/console/sdl_window_probe"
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
unset PV_WINDOW PV_KEYS PV_HEADLESS SDL_RENDER_DRIVER PV_CAPTURE_VIDEO
PV_SCALER=$scaler
export PV_SCALER

# Nanoseconds on a processor and times run (wake-ups) of every thread of
# the process, from /proc/PID/task/*/schedstat.
sched() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1; n += $3 } END { print t, n }'; }

# "median (least-greatest)" of the numbers on standard input, with printf's
# format for each.
summary() {
    sort -g | awk -v f="$1" '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf f " (" f "-" f ")\n", m, v[1], v[NR] }'
}

say() { printf '%s\t%s\n' "$1" "$2"; }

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

# Percent of a core and wake-ups a second of the running program over one
# sample of the measuring time.
sample() {
    set -- $(sched "$running")
    sleep "$seconds"
    set -- "$@" $(sched "$running")
    awk -v t=$(($3 - $1)) -v n=$(($4 - $2)) -v s="$seconds" \
        'BEGIN { printf "%.3f %.1f\n", 100 * t / (s * 1e9), n / s }'
}

# NAME [WAKEUPS_NAME]: REPEAT samples of the running program.
busy() {
    for _ in $(seq "$repeat"); do sample; done >"$work/samples"
    say "$1" "$(cut -d' ' -f1 "$work/samples" | summary '%.2f%%')"
    [ -n "${2:-}" ] && say "$2" "$(cut -d' ' -f2 "$work/samples" | summary '%.1f')"
    return 0
}

rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

start "WINDOW PROBE" "$probe"
probe_rss=$(rss_kb "$running")
busy waiting waiting_wakeups
press l
busy reading_line
press Return a
busy animation
stop

if [ -n "$all" ]; then
    # With a sound device (SDL's dummy driver, which runs the callback as a
    # device would): open for 2 s after the last sound, then resting.
    SDL_AUDIODRIVER=dummy start "WINDOW PROBE" "$probe"
    press b
    sleep 2
    busy waiting_after_beep_device
    stop

    if [ -x "$build/bin/ledgerly" ]; then
        start "LEDGERSCOPE" "$build/bin/ledgerly"
        busy ledgerly_title
        stop
    fi
fi

if [ -x "$build/bin/trotwell" ]; then
    start "Z44 Sampler" "$build/bin/trotwell"
    busy trotwell
    stop
    if [ -n "$all" ]; then
        # Side by side: a run without, a run with a video capture (encoded
        # on its own thread, counted with the rest of the process), in turn.
        for _ in $(seq "$repeat"); do
            start "Z44 Sampler" "$build/bin/trotwell"
            sample >>"$work/plain"
            stop
            PV_CAPTURE_VIDEO="$work/z44.mp4" start "Z44 Sampler" "$build/bin/trotwell"
            sample >>"$work/captured"
            stop
        done
        say trotwell_alternated "$(cut -d' ' -f1 "$work/plain" | summary '%.1f%%')"
        say trotwell_capture "$(cut -d' ' -f1 "$work/captured" | summary '%.1f%%')"
        paste -d' ' "$work/captured" "$work/plain" | awk '{ print $1 - $3 }' >"$work/added"
        say capture_added "$(summary '%.1f%%' <"$work/added")"
    fi
fi

if [ -n "$all" ]; then
    # What this machine charges for waking at every tick and nothing more:
    # the floor under the machine program's figure.
    for _ in $(seq "$repeat"); do "$work/tick_floor" "$seconds" | tr -d '%'; done >"$work/floor"
    say tick_floor "$(summary '%.1f%%' <"$work/floor")"
fi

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
    busy machine_program
    press q
    wait "$running" || true
    running=""
    if [ -n "$all" ]; then
        say tick_rate "$(awk -v ticks="$(sed -n 's/.*TICKS \([0-9]*\).*/\1/p' "$work/machine.txt")" '
            / key 114 19$/ { from = $1 }
            / key 113 16$/ { to = $1 }
            END { printf "%.2f Hz over %.0f s (%+.3f%%)", ticks / (to - from), to - from,
                  100 * (ticks / (to - from) / 582.6105 - 1) }
        ' "$work/machine.trace")"
    fi
fi

# The probe's blue in the middle of the 960x720 window; crt shades that row
# of the 200 as a scan line edge.
first_colour=0000AA
[ "$scaler" = crt ] && first_colour=000083
for _ in $(seq "$repeat"); do
    "$work/first_frame" "WINDOW PROBE" "$first_colour" "$probe" 2>/dev/null
done >"$work/first"
say first_frame "$(summary '%.0f ms' <"$work/first")"

start "BARE WINDOW" "$work/bare_window"
bare_rss=$(rss_kb "$running")
stop
say resident_memory "$((probe_rss / 1024)) MB, $(((probe_rss - bare_rss) / 1024)) MB above"
if [ -n "$all" ]; then
    SDL_RENDER_DRIVER=opengl start "WINDOW PROBE" "$probe"
    say resident_memory_opengl "$(($(rss_kb "$running") / 1024)) MB"
    stop
fi
