#!/usr/bin/env bash
# Table export at scale: a synthetic results grid of 1,000,000 HSP rows (grouped by Query, as
# loaded) is written once in every table format; then the same for 10,000 rows, with every
# name prefixed "small_". Prints one "name: value" line per figure: rows, csv_s, xls_s,
# xls_enhanced_s, html_s, xml_s, txt_s, peak_rss_mb (the process's highest resident memory
# while a writer ran), grid_rss_mb (the resident memory the grid alone added) and
# export_added_pct (what the writers added to it), and *_cpu_s (processor seconds) beside each
# wall-clock figure. Goal: each format within 10 s on one core,
# the export adding at most 25 % to the memory.
#
# Usage: bench/export_scale.sh [ROWS]   (default 1000000)
# Environment: BUILD_DIR (default build-bench), a release build made here if needed;
#              OUT_DIR (default a temporary folder) where the files are written and deleted.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROWS="${1:-1000000}"
BUILD="${BUILD_DIR:-$ROOT/build-bench}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DBUILD_TESTING=OFF -DSQ_BUILD_GUI=OFF >/dev/null
cmake --build "$BUILD" --target sq_bench_export_scale -j2 >/dev/null

WORK="${OUT_DIR:-$(mktemp -d)}"
[ -n "${OUT_DIR:-}" ] || trap 'rm -rf "$WORK"' EXIT

# One core, as the goal says.
taskset -c 0 "$BUILD/bench/sq_bench_export_scale" "$ROWS" "$WORK"
taskset -c 0 "$BUILD/bench/sq_bench_export_scale" 10000 "$WORK" | sed 's/^/small_/'
