#!/bin/sh
# Installs the Debian package with dpkg into a throwaway root, runs the
# installed menu headless from another directory, prints a PDF with the
# installed LEDGERSCOPE, checks that every file they open outside the package
# comes with a package it depends on, and removes the package: nothing of it
# may be left. The root is a bare dpkg tree (dpkg --root) whose
# database holds the machine's installed packages, so that dpkg checks the
# package's dependencies against what is really there; the programs then run
# from the tree on the machine's own libraries. No chroot, no download.
# Usage: package_install_test.sh PACKAGE_DIR   (holding the .deb)
set -eu

fail() {
    echo "package_install_test: $*" >&2
    exit 1
}

# Skipped without its tools, except under CI, which must run it.
for tool in dpkg pdftotext strace; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "package_install_test: no $tool (scripts/install-deps.sh --test installs it)" >&2
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done
package=$(ls "$1"/pellanorvixam_*.deb) || fail "no package in $1"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
work="$scratch/work"
mkdir -p "$work" "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" \
    "$root/var/lib/dpkg/triggers"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
force=""
[ "$(id -u)" -eq 0 ] || force="--force-not-root"
# dpkg wants ldconfig and start-stop-daemon on PATH, which an ordinary
# user's PATH leaves out.
PATH="$PATH:/usr/sbin:/sbin"

# shellcheck disable=SC2086  # no option or one
dpkg --root="$root" $force --log=/dev/null -i "$package" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log" >&2
    fail "dpkg -i failed"
}
find "$root" -path "$root/var" -prune -o ! -type d -print | sed "s|^$root||" | sort \
    >"$scratch/installed.txt"
[ -x "$root/usr/bin/navihome" ] || fail "navihome is not in /usr/bin"
[ -f "$root/usr/share/doc/pellanorvixam/copyright" ] || fail "no copyright file"

# The installed menu, run elsewhere with no program of ours on PATH, finds
# every program that the package holds beside itself.
# Runs the installed PROGRAM headless in the user's folder with no program of
# ours on PATH, its file calls traced into TRACE; fails the test, naming WHAT,
# unless it ends well. Under strace the leak checker of a sanitizer build
# cannot run: it is off.
run_traced() {
    what=$1 trace=$2 program=$3
    shift 3
    status=0
    (cd "$work" && env PATH=/usr/bin:/bin ASAN_OPTIONS=detect_leaks=0 strace -f -qq \
        -o "$scratch/$trace" -e trace=%file "$root/usr/bin/$program" --headless "$@" \
        2>"$work/stderr.txt") || status=$?
    [ "$status" -eq 0 ] || fail "the installed $what ended with status $status: $(cat "$work/stderr.txt")"
}
printf '{ESC}' >"$work/keys.txt"
run_traced menu menu.strace navihome --keys keys.txt --textdump menu.txt
for entry in quibblo:LEXORAMA ledgerly:LEDGERSCOPE cragmire:Cragscape \
    trotwell:"Z44 Sampler" glyphory:Glyphorama; do
    program=${entry%%:*}
    title=${entry#*:}
    line=$(grep -F "$title" "$work/menu.txt") || fail "the menu does not show $title"
    if [ -x "$root/usr/bin/$program" ]; then
        case "$line" in *"not installed"*) fail "the menu does not find $program" ;; esac
    fi
done

# A report printed to PDF, from a user's folder.
printf 'x23RFIRST RUN{ENTER}Y{ENTER}N' >"$work/keys.txt"
run_traced LEDGERSCOPE print.strace ledgerly --keys keys.txt --printer report.pdf
[ ! -s "$work/stderr.txt" ] || fail "the installed LEDGERSCOPE said: $(cat "$work/stderr.txt")"
pdftotext "$work/report.pdf" "$work/report.txt" || fail "no PDF printout"
grep -q '^ASSUMPTIONS AND BASE YEAR VALUES$' "$work/report.txt" ||
    fail "the PDF printout holds no table of assumptions: $(head -5 "$work/report.txt")"

# A video of the horse, through the encoder's module where the package put it.
printf '{WAIT 500}{ESC}' >"$work/keys.txt"
run_traced "Z44 Sampler" video.strace trotwell --keys keys.txt --capture-video horse.mp4
[ -s "$work/horse.mp4" ] || fail "the installed Z44 Sampler made no video: $(cat "$work/stderr.txt")"

# Every file the installed programs opened outside the package, their own
# folder and the kernel's comes with a package that the package needs,
# directly or through the packages it needs, or that every Debian system has,
# or is a setting of this machine's administrator in /etc.
# Of alternatives ("a | b") each counts: the one installed is what the
# dependency found, and its files are the only ones a program could open.
dependencies() {
    tr ',|' '\n\n'
}
dpkg-deb -f "$package" Depends | dependencies >"$scratch/queue"
: >"$scratch/needed"
while [ -s "$scratch/queue" ]; do
    name=$(head -1 "$scratch/queue" | sed 's/(.*//; s/:any//; s/[[:space:]]//g')
    sed -i 1d "$scratch/queue"
    [ -n "$name" ] && ! grep -qx "$name" "$scratch/needed" || continue
    echo "$name" >>"$scratch/needed"
    dpkg-query -W -f='${Depends},${Pre-Depends}\n' "$name" 2>/dev/null | dependencies \
        >>"$scratch/queue"
done
dpkg-query -W -f='${Package} ${Priority}\n' | sed -n 's/ required$//p' >>"$scratch/needed"
# The files of the calls that succeeded: open("F", ...) = 3, openat(AT_FDCWD, "F", ...) = 3.
sed -n 's/^[0-9]* *[a-z0-9_]*(\([A-Z_]*, \)\{0,1\}"\(\/[^"]*\)".*= [0-9].*/\2/p' \
    "$scratch/menu.strace" "$scratch/print.strace" "$scratch/video.strace" | sort -u |
    while read -r file; do
        case "$file" in "$scratch"/* | /proc/* | /sys/* | /dev/* | /etc/ld.so.cache) continue ;; esac
        [ -f "$file" ] || continue
        owner=$(dpkg-query -S "$(readlink -f "$file")" 2>/dev/null ||
            dpkg-query -S "$file" 2>/dev/null) || owner="no package"
        owner=${owner%%:*}
        # A file of /etc that no package made is this machine's own setting,
        # which a library reads where the administrator wrote one.
        if [ "$owner" = "no package" ] && [ "${file#/etc/}" != "$file" ]; then
            continue
        fi
        grep -qx "$owner" "$scratch/needed" || echo "$file ($owner)"
    done >"$scratch/unneeded"
[ ! -s "$scratch/unneeded" ] ||
    fail "the installed programs open files of packages it does not depend on:" $(cat "$scratch/unneeded")

dpkg --root="$root" $force --log=/dev/null -r pellanorvixam >"$scratch/remove.log" 2>&1 || {
    cat "$scratch/remove.log" >&2
    fail "dpkg -r failed"
}
left=$(find "$root" -path "$root/var" -prune -o -mindepth 1 -print)
[ -z "$left" ] || fail "dpkg -r left behind: $left"
if ls "$root/var/lib/dpkg/info/pellanorvixam."* >/dev/null 2>&1; then
    fail "dpkg -r left its records: $(ls "$root/var/lib/dpkg/info/pellanorvixam."*)"
fi
echo "package_install_test: installed $(wc -l <"$scratch/installed.txt") files, ran the menu," \
    "printed a PDF, made a video, found what they open in the dependencies, removed them all"
