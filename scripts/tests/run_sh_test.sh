#!/bin/sh
# ./run.sh as a new user meets it, in a copy of the source tree with no build
# yet: without a display it says so before building anything; started on
# one program it builds them all, so the menu it comes back to finds every
# program; every program and tool starts by its name; headless without a key
# script says what is missing.
# Usage: run_sh_test.sh SOURCE_DIR
set -eu

fail() {
    echo "run_sh_test: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clone="$scratch/clone"
mkdir "$clone"
git -C "$1" ls-files | tar -C "$1" -cf - -T - | tar -C "$clone" -xf -

status=0
(unset DISPLAY WAYLAND_DISPLAY PV_HEADLESS && "$clone/run.sh" cragmire) >"$scratch/out" 2>&1 ||
    status=$?
[ "$status" -eq 2 ] || fail "./run.sh without a display ended with status $status"
[ "$(wc -l <"$scratch/out")" -eq 1 ] || fail "./run.sh without a display said: $(cat "$scratch/out")"
grep -q -- '--headless' "$scratch/out" && grep -q 'build-web.sh' "$scratch/out" ||
    fail "./run.sh without a display does not point to --headless and the browser: $(cat "$scratch/out")"
[ ! -e "$clone/build" ] || fail "./run.sh without a display built before saying so"

# Cragscape's landscape, ESC at its last prompt, then the menu.
printf '{SPACE}Y72.71828{ENTER}{ESC}' >"$scratch/keys.txt"
status=0
(cd "$scratch" && "$clone/run.sh" cragmire --headless --session --keys keys.txt \
    --textdump menu.txt >build.log 2>&1) || status=$?
[ "$status" -eq 3 ] || fail "./run.sh cragmire ended with status $status: $(tail -20 "$scratch/build.log")"
for title in LEXORAMA LEDGERSCOPE Cragscape "Z44 Sampler" Glyphorama; do
    line=$(grep -F "$title" "$scratch/menu.txt") || fail "the menu does not show $title"
    case "$line" in *"not installed"*) fail "after ./run.sh cragmire, $line" ;; esac
done

for program in navihome quibblo ledgerly cragmire trotwell glyphory puzlmakr glyphmaker; do
    "$clone/run.sh" "$program" --version >"$scratch/out" 2>"$scratch/build.log" ||
        fail "./run.sh $program --version failed: $(tail -5 "$scratch/build.log")"
    grep -q "^$program (Pellanorvixam) " "$scratch/out" ||
        fail "./run.sh $program --version said: $(cat "$scratch/out")"
done

status=0
"$clone/run.sh" --headless >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "./run.sh --headless ended with status $status"
grep -q -- 'key script.*--keys' "$scratch/out" ||
    fail "./run.sh --headless does not say that it needs a key script: $(cat "$scratch/out")"
echo "run_sh_test: no display said at once; the menu after cragmire finds all five; every program and tool starts"
