#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang) and runs each for SECONDS, one after the
# other, on one core. Prints one line per target: "name: execs, crashes" with the coverage
# reached. Crashing, leaking and slow inputs are kept under fuzz/findings/<name>/; the corpus
# grows in build/fuzz/corpus/<name> from run to run.
# Usage: fuzz/run.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(parse html xml filter export numbers compare)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2 >/dev/null

build=build/fuzz
# The reports of tests/data seed the parser targets: as they are for the HTML reduction, behind
# four zero option bytes for the parse.
mkdir -p "$build/seeds/parse" "$build/seeds/html" "$build/seeds/xml"
for f in tests/data/blastplus/*.txt; do
    { printf '\0\0\0\0'; cat "$f"; } >"$build/seeds/parse/$(basename "$f")"
done
for f in tests/data/blastxml/*.xml; do
    { printf '\0\0\0\0'; cat "$f"; } >"$build/seeds/xml/$(basename "$f")"
done
cp tests/data/blastplus/*.html "$build/seeds/html/"

for name in "${targets[@]}"; do
    binary=$build/fuzz/sq_${name}_fuzz
    corpus=$build/corpus/$name
    findings=fuzz/findings/$name
    mkdir -p "$corpus" "$findings"
    seeds=()
    [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
    [ -d "$build/seeds/$name" ] && seeds+=("$build/seeds/$name")
    [ -d "tests/data/fuzz/$name" ] && seeds+=("tests/data/fuzz/$name")
    # Reports are cut to 8 KB: the markers are all met early, and short inputs run many times faster.
    limit=()
    case $name in parse | html) limit=(-max_len=8192) ;; xml) limit=(-max_len=16384) ;; esac
    log=$build/fuzz-$name.log
    : >"$log"
    execs=0 crashes=0 cov=0 ft=0
    end=$((SECONDS + seconds))
    # libFuzzer stops at the first finding; start again until the time is used up.
    while [ $SECONDS -lt $end ]; do
        left=$((end - SECONDS))
        kept=$(find "$findings" -type f | wc -l)
        if "$binary" -max_total_time="$left" -timeout=1 -rss_limit_mb=2048 -dict=fuzz/report.dict "${limit[@]}" \
            -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" >>"$log" 2>&1; then
            status=0
        else
            status=$?
            crashes=$((crashes + 1))
        fi
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
        execs=$((execs + ${runs:-0}))
        last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
        [[ $last =~ cov:\ ([0-9]+) ]] && cov=${BASH_REMATCH[1]}
        [[ $last =~ ft:\ ([0-9]+) ]] && ft=${BASH_REMATCH[1]}
        [ $status -eq 0 ] && break
        if [ "$(find "$findings" -type f | wc -l)" -eq "$kept" ]; then
            echo "$name: the fuzzer stopped without a finding (see $log)" >&2
            crashes=$((crashes - 1))
            break
        fi
        echo "$name: finding kept under $findings (see $log)" >&2
        [ $crashes -ge 20 ] && break
    done
    echo "$name: $execs execs, $crashes crashes (cov: $cov, ft: $ft)"
done
