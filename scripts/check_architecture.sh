#!/bin/sh
# The tree is what ARCHITECTURE.md draws:
# - every folder the page names (a path in backquotes ending in "/") exists;
# - every library of the page's table ("| `NAME` | `FOLDER` |") is made in
#   that folder (its CMakeLists.txt has add_library(NAME);
# - every folder under console/ with sources is one library, named on the
#   page (the tests, benchmarks, fuzz targets and the font tool aside; a
#   module that the library loads at run time, add_library(NAME MODULE),
#   is part of it);
# - no include is written relative to another folder: a quoted include names
#   a file beside the one that includes it, any other is <layer/header.h>.
# Usage: scripts/check_architecture.sh [REPOSITORY]
set -eu
cd "${1:-$(dirname "$0")/..}"
faults=0
fault() {
    echo "$*" >&2
    faults=1
}

for folder in $(grep -o '`[A-Za-z0-9_./-]*/`' ARCHITECTURE.md | tr -d '`' | sort -u); do
    [ -d "$folder" ] || fault "ARCHITECTURE.md names $folder, which does not exist"
done

grep -E '^\| `[a-z_]+` \| `[a-z/]+/`' ARCHITECTURE.md | while IFS='|' read -r _ name folder _; do
    name=$(echo "$name" | tr -d ' `')
    folder=$(echo "$folder" | cut -d'`' -f2)
    if ! grep -qs "add_library($name\b" "$folder/CMakeLists.txt"; then
        echo "ARCHITECTURE.md puts $name in $folder, whose CMakeLists.txt does not make it" >&2
        echo fault
    fi
done | grep -q fault && faults=1

if [ -d console ]; then
    for folder in $(find console -name '*.cpp' -not -path '*/tests/*' -not -path '*/bench/*' \
        -not -path '*/fuzz/*' -not -path 'console/fonts/*' -exec dirname {} \; | sort -u); do
        libraries=$(grep '^add_library(' "$folder/CMakeLists.txt" 2>/dev/null |
            grep -cv '^add_library([A-Za-z0-9_-]* MODULE' || true)
        if [ "${libraries:-0}" != 1 ]; then
            fault "$folder holds sources but is not one library (add_library in its CMakeLists.txt)"
        elif ! grep -q "\`$folder/\`" ARCHITECTURE.md; then
            fault "$folder is a library that ARCHITECTURE.md does not name"
        fi
    done
fi

relative=$(find . \( -path './build*' -o -path ./.git -o -name node_modules \) -prune -o \
    -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.cpp.in' \) -print |
    xargs -r grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' || true)
if [ -n "$relative" ]; then
    fault "includes relative to another folder (write <layer/header.h>):
$relative"
fi
exit "$faults"
