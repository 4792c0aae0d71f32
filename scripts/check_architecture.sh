#!/bin/sh
# Every folder that ARCHITECTURE.md names (a path in backquotes ending in
# "/") exists, so the page cannot go stale silently.
# Usage: scripts/check_architecture.sh [REPOSITORY]
set -eu
cd "${1:-$(dirname "$0")/..}"
missing=0
for folder in $(grep -o '`[A-Za-z0-9_./-]*/`' ARCHITECTURE.md | tr -d '`' | sort -u); do
    if [ ! -d "$folder" ]; then
        echo "ARCHITECTURE.md names $folder, which does not exist" >&2
        missing=1
    fi
done
exit "$missing"
