#!/bin/sh
# Starts the magazine's menu, or the program named first with the rest of the
# arguments, after setting up and building what is needed.
# Usage: ./run.sh [PROGRAM] [ARGUMENTS...]
#   ./run.sh                    the menu
#   ./run.sh ledgerly           one program
#   ./run.sh glyphory SAMPLE    a program with its arguments
#   ./run.sh --headless ...     options in front go to the menu
set -eu

root=$(cd "$(dirname "$0")" && pwd)
programs="navihome quibblo ledgerly cragmire trotwell glyphory puzlmakr"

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

# The magazine's executable holds the menu and every program; bin/PROGRAM
# is a link to it.
"$root/scripts/build.sh" pellanorvixam "$program" >&2
exec "$root/build/bin/$program" "$@"
