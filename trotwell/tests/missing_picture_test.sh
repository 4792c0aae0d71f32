#!/bin/sh
# The sampler installed without its picture file: error 885 on row 23, a
# key awaited, exit code 1. Usage: missing_picture_test.sh TROTWELL_EXECUTABLE
set -eu
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# An installed program looks for its data next to its bin folder only.
mkdir -p "$dir/bin" "$dir/share/pellanorvixam" "$dir/run"
cp "$program" "$dir/bin/trotwell"
cd "$dir/run"
printf '{SNAP report}x' >keys.txt
status=0
"$dir/bin/trotwell" --headless --keys keys.txt --trace trace.txt || status=$?
if [ "$status" -ne 1 ]; then
    echo "exit status $status, not 1" >&2
    exit 1
fi
row=$(sed -n 24p report.txt)
if [ "$row" != "   885" ]; then
    echo "row 23 shows '$row', not '   885'" >&2
    exit 1
fi
if [ "$(grep -c ' key ' trace.txt)" -ne 1 ]; then
    echo "the report did not take its one key" >&2
    exit 1
fi
echo "885 shown, exit code 1"
