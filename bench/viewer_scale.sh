#!/usr/bin/env bash
# Results viewer at scale: parses a report (its rows streamed into the grid's table, as the
# parse window does), loads that table into a real results window offscreen and
# times the grid operations, printing one "name: value" line per figure (rows, load_s,
# sort_number_s, sort_text_s, filter_s, group_s, scroll_end_s, peak_rss_mb, report_mb; parse_s
# and filtered_rows besides). The same run on a report of about 10 000 rows follows, with every
# name prefixed "small_", to show how the cost grows.
#
# Usage: bench/viewer_scale.sh REPORT [SMALL_REPORT]
#   REPORT        a large report, e.g. one million HSPs made with
#                 ../shared/corpus/tools/inflate_report.py ../shared/corpus/blastplus/tblastx.txt 365M /tmp/big.txt
#   SMALL_REPORT  the small report (default: REPORT's source inflated to about 10 000 rows in a
#                 temporary folder, from ../shared/corpus/blastplus/tblastx.txt)
# Environment: BUILD_DIR (default build-viewer-rel), a release build made here if needed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REPORT="${1:?usage: bench/viewer_scale.sh REPORT [SMALL_REPORT]}"
SMALL="${2:-}"
BUILD="${BUILD_DIR:-$ROOT/build-viewer-rel}"
INFLATE="$ROOT/../shared/corpus/tools/inflate_report.py"
[ -f "$REPORT" ] || { echo "report not found: $REPORT" >&2; exit 1; }

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target sq_bench_viewer_scale -j2 >/dev/null

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
if [ -z "$SMALL" ]; then
    SMALL="$WORK/small.txt"
    python3 "$INFLATE" "$ROOT/../shared/corpus/blastplus/tblastx.txt" 3700K "$SMALL" 2>/dev/null
fi

export QT_QPA_PLATFORM=offscreen
cat "$REPORT" >/dev/null # warm the page cache
"$BUILD/bench/gui/sq_bench_viewer_scale" "$REPORT" 2>/dev/null
"$BUILD/bench/gui/sq_bench_viewer_scale" "$SMALL" 2>/dev/null | sed 's/^/small_/'
