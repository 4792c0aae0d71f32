#!/bin/sh
# Runs a program headless in a scratch folder with a key script and keeps the
# screen it shows when the script has run out.
# Usage: shoot_screen.sh OUTPUT.png KEYS_FILE PROGRAM [ARGUMENTS...]
set -eu

output=$1
keys=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
program=$3
shift 3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
(cd "$scratch" && "$program" --headless --seed 1 --keys "$keys" --screenshot screen.png "$@" \
    >/dev/null 2>errors.txt) || status=$?
# 3: the program waits for a key the script does not have, on the screen wanted.
if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "shoot_screen.sh: $program ended with status $status: $(cat "$scratch/errors.txt")" >&2
    exit 1
fi
mv "$scratch/screen.png" "$output"
