#!/bin/sh
# Checks every file of the Debian package with the tool made for it: the
# desktop entries with desktop-file-validate, the metainfo with appstreamcli,
# the manual pages with groff's warnings on, and the package with lintian.
# Every message fails, down to lintian's information tags, save the ones the
# package's overrides explain.
# Usage: package_files_test.sh PACKAGE_DIR [hardened|plain]   (the folder
# holding the .deb; plain for a build without the hardening flags)
set -eu

failed=0
fail() {
    echo "package_files_test: $*" >&2
    failed=1
}

for tool in desktop-file-validate appstreamcli groff lintian dpkg-deb; do
    # Skipped without the checkers, except under CI, which must run it.
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "package_files_test: no $tool (scripts/install-deps.sh installs it)" >&2
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done
package=$(ls "$1"/pellanorvixam_*.deb) || { echo "no package in $1" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$package" "$scratch/tree"

entries=$(find "$scratch/tree/usr/share/applications" -name '*.desktop')
[ -n "$entries" ] || fail "no desktop entries"
for entry in $entries; do
    desktop-file-validate "$entry" >"$scratch/out" 2>&1 || fail "$(cat "$scratch/out")"
    [ ! -s "$scratch/out" ] || fail "$(basename "$entry"): $(cat "$scratch/out")"
    grep -q '^Categories=[A-Za-z]' "$entry" || fail "$(basename "$entry") has no categories"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in 16 32 48 64 128 256; do
        [ -f "$scratch/tree/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] ||
            fail "no $size pixel icon $icon"
    done
done

for metainfo in "$scratch"/tree/usr/share/metainfo/*.xml; do
    appstreamcli validate --no-net "$metainfo" >"$scratch/out" 2>&1 ||
        fail "$(basename "$metainfo"): $(cat "$scratch/out")"
done

pages=$(find "$scratch/tree/usr/share/man" -name '*.gz')
for program in "$scratch"/tree/usr/bin/*; do
    name=$(basename "$program")
    echo "$pages" | grep -q "/$name\.[16]\.gz$" || fail "$name has no manual page"
done
# A page tells what a Debian game's or tool's page tells: the files, the exit
# statuses and examples, and for a program on the screen (section 6) its keys
# and its settings.
for page in $pages; do
    sections="FILES|EXIT STATUS|EXAMPLES"
    case "$page" in *.6.gz) sections="KEYS|OPTIONS|$sections" ;; esac
    gzip -dc "$page" | sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' >"$scratch/sections"
    missing=$(echo "$sections" | tr '|' '\n' | grep -vxF -f "$scratch/sections" | tr '\n' ' ')
    [ -z "$missing" ] || fail "$(basename "$page") has no section $missing"
    if gzip -dc "$page" | grep -q '/root\|/home/'; then
        fail "$(basename "$page") names the builder's home: $(gzip -dc "$page" | grep '/root\|/home/')"
    fi
done
for page in $pages; do
    gzip -dc "$page" | groff -man -ww -z >"$scratch/out" 2>&1 || fail "groff failed on $page"
    [ ! -s "$scratch/out" ] || fail "$(basename "$page"): $(cat "$scratch/out")"
    gzip -dc "$page" >"$scratch/page"
    MANWIDTH=80 man -l "$scratch/page" >/dev/null 2>"$scratch/out" || fail "man -l failed on $page"
    [ ! -s "$scratch/out" ] || fail "man -l $(basename "$page"): $(cat "$scratch/out")"
done

# Lintian says it would rather not run as root; it checks all the same. A
# build without the hardening flags (under the sanitizers) is not hardened.
lintian --display-info "$package" >"$scratch/out" 2>&1 || true
if [ "${2:-hardened}" != hardened ]; then
    sed -i '/: hardening-/d' "$scratch/out"
fi
if grep -v 'running with root privileges' "$scratch/out" >"$scratch/tags"; then
    fail "lintian: $(cat "$scratch/tags")"
fi

[ "$failed" -eq 0 ] || exit 1
echo "package_files_test: desktop entries, icons, metainfo, manual pages and lintian clean"
