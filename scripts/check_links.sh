#!/bin/sh
# Checks that every relative link of the README and of the manual in docs/
# names a file that is there.
# Usage: check_links.sh ROOT
set -eu
root=$1
status=0
for page in "$root/README.md" $(find "$root/docs" -name '*.md' | sort); do
    dir=$(dirname "$page")
    # ](target) of each link, without an anchor; addresses of the web left out.
    for target in $(grep -o '](\([^)#]*\)' "$page" | sed 's/^](//'); do
        case "$target" in
            http://* | https://* | mailto:*) continue ;;
        esac
        if [ ! -e "$dir/$target" ]; then
            echo "${page#"$root"/} links to $target, which does not exist" >&2
            status=1
        fi
    done
done
exit $status
