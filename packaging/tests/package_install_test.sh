#!/bin/sh
# Installs the Debian package with dpkg into a throwaway root, runs the
# installed menu headless from another directory, and removes the package:
# nothing of it may be left. The root is a bare dpkg tree (dpkg --root) whose
# database holds the machine's installed packages, so that dpkg checks the
# package's dependencies against what is really there; the programs then run
# from the tree on the machine's own libraries. No chroot, no download.
# Usage: package_install_test.sh PACKAGE_DIR   (holding the .deb)
set -eu

fail() {
    echo "package_install_test: $*" >&2
    exit 1
}

# Skipped without dpkg, except under CI, which must run it.
if ! command -v dpkg >/dev/null 2>&1; then
    echo "package_install_test: no dpkg" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi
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
printf '{ESC}' >"$work/keys.txt"
status=0
(cd "$work" && env PATH=/usr/bin:/bin "$root/usr/bin/navihome" --headless --keys keys.txt \
    --textdump menu.txt 2>"$work/stderr.txt") || status=$?
[ "$status" -eq 0 ] || fail "the installed menu ended with status $status: $(cat "$work/stderr.txt")"
for entry in quibblo:LEXORAMA ledgerly:LEDGERSCOPE cragmire:Cragscape \
    trotwell:"Z44 Sampler" glyphory:Glyphorama; do
    program=${entry%%:*}
    title=${entry#*:}
    line=$(grep -F "$title" "$work/menu.txt") || fail "the menu does not show $title"
    if [ -x "$root/usr/bin/$program" ]; then
        case "$line" in *"not installed"*) fail "the menu does not find $program" ;; esac
    fi
done

dpkg --root="$root" $force --log=/dev/null -r pellanorvixam >"$scratch/remove.log" 2>&1 || {
    cat "$scratch/remove.log" >&2
    fail "dpkg -r failed"
}
left=$(find "$root" -path "$root/var" -prune -o -mindepth 1 -print)
[ -z "$left" ] || fail "dpkg -r left behind: $left"
if ls "$root/var/lib/dpkg/info/pellanorvixam."* >/dev/null 2>&1; then
    fail "dpkg -r left its records: $(ls "$root/var/lib/dpkg/info/pellanorvixam."*)"
fi
echo "package_install_test: installed $(wc -l <"$scratch/installed.txt") files, ran the menu, removed them all"
