#!/bin/sh
# Installs the browser tests' driver from the npm registry (package-lock.json)
# into the current directory's node_modules. Outside CI a registry that
# cannot be reached skips the browser tests, saying so; under CI it fails.
# Usage: install_driver.sh NPM
set -eu

status=0
"$1" ci --no-audit --no-fund --loglevel=error || status=$?
[ "$status" -ne 0 ] || exit 0
[ "${CI:-}" != true ] || exit "$status"
if "$1" ping --fetch-retries=0 --fetch-timeout=10000 >/dev/null 2>&1; then
    exit "$status"
fi
echo "install_driver.sh: the npm registry cannot be reached, so the browser tests are skipped" >&2
exit 77
