#!/usr/bin/env bash
# The Excel workbook writer's time and memory on 1,000,000 rows x 20 columns, and the same
# with every text column drawn from repeated names (memory then stays flat as rows grow).
# Prints the figures of sq_bench_xls_scale. Environment: BUILD_DIR (default build-bench).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build-bench}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DBUILD_TESTING=OFF -DSQ_BUILD_GUI=OFF >/dev/null
cmake --build "$BUILD" --target sq_bench_xls_scale -j2 >/dev/null
ROWS="${1:-1000000}"
echo "== three text columns new in every row"
"$BUILD/bench/sq_bench_xls_scale" "$ROWS" 3
echo "== repeated texts only, $((ROWS / 4)) rows"
"$BUILD/bench/sq_bench_xls_scale" "$((ROWS / 4))" 0
echo "== repeated texts only, $ROWS rows"
"$BUILD/bench/sq_bench_xls_scale" "$ROWS" 0
