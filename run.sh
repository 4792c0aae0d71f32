#!/bin/sh
# Starts the magazine's menu, or the program or tool named first with the
# rest of the arguments, after setting up and building what is needed.
# Usage: ./run.sh [PROGRAM] [ARGUMENTS...]
#   ./run.sh                    the menu
#   ./run.sh ledgerly           one program
#   ./run.sh glyphory SAMPLE    a program with its arguments
#   ./run.sh glyphmaker list L  a tool
#   ./run.sh --headless ...     options in front go to the menu
set -eu

root=$(cd "$(dirname "$0")" && pwd)
programs="navihome quibblo ledgerly cragmire trotwell glyphory puzlmakr glyphmaker"

program=navihome
if [ $# -gt 0 ]; then
    case "$1" in
        -*) ;;
        *)
            program=$(printf '%s' "$1" | tr '[:upper:]' '[:lower:]')
            case " $programs " in
                *" $program "*) shift ;;
                *)
                    echo "run.sh: no program named '$1'; choose one of: $programs" >&2
                    exit 2
                    ;;
            esac
            ;;
    esac
fi

# Before anything is built: a run that would open a window needs a display.
window=yes
case "${PV_HEADLESS:-}" in 1 | yes | true | on) window=no ;; esac
for argument in "$@"; do
    case "$argument" in --headless | --headless=* | --help | --version) window=no ;; esac
done
case "$program" in
    glyphmaker) window=no ;;
    puzlmakr) case "${1:-}" in list | add | remove | check | import) window=no ;; esac ;;
esac
if [ "$window" = yes ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset);" \
        "run headless with --headless --keys FILE, or build the browser version with" \
        "scripts/build-web.sh" >&2
    exit 2
fi

# The magazine's executable holds the menu and every program; bin/PROGRAM
# is a link to it. The library maker is an executable of its own.
if [ "$program" = glyphmaker ]; then
    "$root/scripts/build.sh" glyphmaker >&2
else
    "$root/scripts/build.sh" pellanorvixam "$program" >&2
fi
exec "$root/build/bin/$program" "$@"
