#!/bin/sh
# Installs the build into a fresh prefix and runs the installed programs
# headless from another directory: each must find its data files in
# PREFIX/share/pellanorvixam and the other programs beside it in PREFIX/bin.
# Usage: install_test.sh BUILD_DIR PROGRAM...   (the programs that were built)
set -eu

build=$1
shift
programs="$*"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
work="$scratch/work"
mkdir -p "$work"

fail() {
    echo "install_test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
    cat "$scratch/install.log" >&2
    fail "cmake --install failed"
}

data="$prefix/share/pellanorvixam"
for program in $programs; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed in bin"
done
for file in "$build"/data/*; do
    [ -e "$file" ] || continue
    [ -f "$data/$(basename "$file")" ] || fail "data file $(basename "$file") is not installed"
done

# Runs an installed program headless in the work directory with the key
# script; PATH holds no program of ours. Leaves its exit status in $status.
run_installed() {
    program=$1
    keys=$2
    shift 2
    rm -f "$work"/*
    printf '%s' "$keys" >"$work/keys.txt"
    status=0
    (cd "$work" && env PATH=/usr/bin:/bin "$prefix/bin/$program" --headless --keys keys.txt \
        --textdump dump.txt --trace trace.txt "$@" 2>"$work/stderr.txt") || status=$?
}

built() {
    case " $programs " in *" $1 "*) return 0 ;; *) return 1 ;; esac
}

# Every program gets as far as its first look at the keyboard: a missing data
# file would have ended it with the error report (status 2) before that.
for program in $programs; do
    arguments=""
    [ "$program" = glyphory ] && arguments=SAMPLE
    run_installed "$program" "{QUIT}" $arguments
    [ "$status" -eq 3 ] || fail "$program ended with status $status: $(cat "$work/stderr.txt")"
    [ ! -s "$work/stderr.txt" ] || fail "$program reported: $(cat "$work/stderr.txt")"
done

# The menu finds the programs beside it: those built are offered, the others
# marked absent.
if built navihome; then
    run_installed navihome "{ESC}"
    [ "$status" -eq 0 ] || fail "navihome ended with status $status"
    for entry in quibblo:LEXORAMA ledgerly:LEDGERSCOPE cragmire:Cragscape \
        trotwell:"Z44 Sampler" glyphory:Glyphorama; do
        program=${entry%%:*}
        title=${entry#*:}
        line=$(grep -F "$title" "$work/dump.txt") || fail "the menu does not show $title"
        if built "$program"; then
            case "$line" in *"not installed"*) fail "the menu does not find $program" ;; esac
        else
            case "$line" in *"not installed"*) ;; *) fail "the menu offers absent $program" ;; esac
        fi
    done
fi

# The clip-art viewer shows the sample library's count from the installed
# files; without the installed name file the library is empty and it returns
# to the menu without waiting for a key (the build tree still has the file,
# so this tells where it looked).
if built glyphory; then
    run_installed glyphory "{SNAP page}{ESC}" SAMPLE
    [ "$status" -eq 0 ] || fail "glyphory ended with status $status"
    grep -q "SAMPLE  *[1-9][0-9]* images" "$work/page.txt" ||
        fail "glyphory did not find SAMPLE: $(head -1 "$work/page.txt")"
    grep -q "start navihome" "$work/trace.txt" || fail "glyphory did not start the menu"
    mv "$data/SAMPLE.NAM" "$scratch/SAMPLE.NAM"
    run_installed glyphory "{SNAP page}{ESC}" SAMPLE
    mv "$scratch/SAMPLE.NAM" "$data/SAMPLE.NAM"
    grep -q "start navihome" "$work/trace.txt" || fail "glyphory did not start the menu"
    if grep -q " key " "$work/trace.txt"; then
        fail "glyphory read SAMPLE from outside the installed data"
    fi
fi

# The puzzle maker checks the installed library, leaves it as it is and
# writes the changed library into the current directory.
if built puzlmakr; then
    rm -f "$work"/*
    installed_before=$(cksum <"$data/PUZZLES.TXT")
    (cd "$work" && env PATH=/usr/bin:/bin "$prefix/bin/puzlmakr" check >/dev/null) ||
        fail "puzlmakr check refused the installed library"
    (cd "$work" && env PATH=/usr/bin:/bin "$prefix/bin/puzlmakr" add "installed test" THING \
        >"$work/add.txt") || fail "puzlmakr add failed"
    [ "$(cksum <"$data/PUZZLES.TXT")" = "$installed_before" ] ||
        fail "puzlmakr changed the installed library"
    grep -q "^INSTALLED TEST" "$work/PUZZLES.TXT" || fail "puzlmakr wrote no copy here"
    grep -q "installed library is left as it is" "$work/add.txt" ||
        fail "puzlmakr did not say where the change went"
fi

# The word game cannot start without its puzzle library in the installed data.
if built quibblo; then
    mv "$data/PUZZLES.TXT" "$scratch/PUZZLES.TXT"
    run_installed quibblo "{QUIT}"
    mv "$scratch/PUZZLES.TXT" "$data/PUZZLES.TXT"
    [ "$status" -eq 2 ] || fail "quibblo ran without the installed PUZZLES.TXT (status $status)"
fi

# Without its installed data folder an installed program does not fall back
# on the build tree's data; the folder given with --data still serves it.
if built quibblo; then
    mv "$data" "$scratch/data"
    run_installed quibblo "{QUIT}"
    without=$status
    run_installed quibblo "{QUIT}" --data "$scratch/data"
    mv "$scratch/data" "$data"
    [ "$without" -eq 2 ] || fail "quibblo ran without its installed data (status $without)"
    [ "$status" -eq 3 ] || fail "quibblo did not use --data (status $status)"
fi

echo "install_test: installed $programs into a prefix; each found its data and the menu"
