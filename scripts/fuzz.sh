#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, under the sanitizers) in
# build-fuzz/ and runs each on its seed corpus for a while.
#   scripts/fuzz.sh [SECONDS]   seconds for each target, 20 unless given
# Each target's seeds are in fuzz/corpus/TARGET/ beside its source; what a
# run finds goes to a scratch folder, and a crashing input to
# build-fuzz/artifacts/. A target without seeds, or one that is not built,
# fails the run, so that none is left behind.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build-fuzz

CXX=clang++ CC=clang cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPV_FUZZ=ON -DPV_SANITIZE=ON -DPV_WITH_SDL=OFF -DBUILD_TESTING=OFF -DPV_BENCHMARKS=OFF \
    -DPV_WERROR="${PV_WERROR:-OFF}"
cmake --build "$build"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
targets=()
for source in $(git ls-files '*/fuzz/fuzz_*.cpp'); do
    name=$(basename "$source" .cpp)
    seeds="$(dirname "$source")/corpus/$name"
    binary=$(find "$build" -name "$name" -type f -executable | head -n 1)
    if [ -z "$binary" ]; then
        echo "fuzz.sh: $name ($source) was not built" >&2
        exit 1
    fi
    if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
        echo "fuzz.sh: $name has no seed corpus in $seeds" >&2
        exit 1
    fi
    targets+=("$name $binary $seeds")
done

# One target a processor at a time; each writes its log beside its corpus.
run_target() {
    read -r name binary seeds <<<"$1"
    mkdir -p "$scratch/$name"
    if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$PWD/$build/artifacts/$name-" "$scratch/$name" "$seeds" \
        >"$scratch/$name.log" 2>&1; then
        echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$scratch/$name.log")"
    else
        echo "$name: FAILED" >&2
        tail -n 40 "$scratch/$name.log" >&2
        return 1
    fi
}
export -f run_target
export seconds build scratch
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target "$1"' _ {}
