#!/usr/bin/env bash
# The graphic summary at scale: prints hsps, first_paint_ms (the query's layout worked out and
# the lines in sight painted), scroll_paint_ms (mean paint after a scroll by one page) and
# svg_s (the whole query written as SVG), first for a made-up query of 10 000 HSPs, then, when
# a report is given, for its query with the most HSPs (names prefixed "report_").
#
# Usage: bench/graphic_scale.sh [REPORT]
#   REPORT  e.g. one million HSPs made with
#           ../shared/corpus/tools/inflate_report.py ../shared/corpus/blastplus/tblastx.txt 365M /tmp/big.txt
# Environment: BUILD_DIR (default build-viewer-rel), a release build made here if needed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REPORT="${1:-}"
BUILD="${BUILD_DIR:-$ROOT/build-viewer-rel}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target sq_bench_graphic_scale -j2 >/dev/null

export QT_QPA_PLATFORM=offscreen
"$BUILD/bench/gui/sq_bench_graphic_scale" - 10000 2>/dev/null
if [ -n "$REPORT" ]; then
    [ -f "$REPORT" ] || { echo "report not found: $REPORT" >&2; exit 1; }
    "$BUILD/bench/gui/sq_bench_graphic_scale" "$REPORT" 2>/dev/null | sed 's/^/report_/'
fi
