#!/usr/bin/env bash
# A short run of one fuzz target over its seeds, as a test: fails on any crash, leak of
# sanitizer report or input slower than a second. New inputs go to a corpus folder of the
# build, never into the seeds.
# Usage: smoke.sh TARGET_BINARY NAME CORPUS_ROOT SECONDS
# NAME is the target's (parse_fuzz, xml_fuzz ...): its seeds lie under fuzz/seeds/parse, xml ...
set -euo pipefail
binary=$1 name=${2%_fuzz} corpus=$3/$2 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$corpus"
seeds=()
[ -d "$here/seeds/$name" ] && seeds+=("$here/seeds/$name")
# Every input that once failed is run again.
[ -d "$here/../tests/data/fuzz/$name" ] && seeds+=("$here/../tests/data/fuzz/$name")
exec "$binary" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -dict="$here/report.dict" -artifact_prefix="$corpus/" -print_final_stats=1 \
    "$corpus" "${seeds[@]}"
