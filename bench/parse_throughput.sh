#!/usr/bin/env bash
# Parser throughput and memory: inflates a real multi-query report to a large one, then
# prints one "name: value" line per figure: MB/s of the batch command (CSV files written),
# MB/s of an in-memory parse, MB/s of cat on the same warm file, their ratio, and the peak
# resident memory of both parse modes. The wall-clock figures depend on what else the machine
# runs; the *_cpu_* figures count the process's own user and system time.
# Then the same CSV figures, prefixed "legacy_", for an older-layout report of the same size:
# the per-query reports of LEGACY (each a whole report, from its program line on) repeated
# with unique query names, parsed keeping every row (no warning letters, no cut-offs).
#
# Then the CSV figures, prefixed "xml_", for a BLAST XML report of the same size (XML, the
# blastp pair of tests/data/blastxml by default, its queries repeated by bench/inflate_xml.py),
# parsed keeping every row: the goal is 150 MB/s of XML on one core with a peak resident
# memory under 64 MB.
#
# Usage: bench/parse_throughput.sh [SIZE] [REPORT] [LEGACY] [XML]
#   SIZE    size of the inflated reports (default 300M; K/M/G suffixes)
#   REPORT  report to inflate (default ../shared/corpus/blastplus/blastp_multiquery.txt)
#   LEGACY  older-layout BLASTP report of whole per-query reports
#           (default ../shared/corpus/legacy/ecolitst.bls)
#   XML     BLAST XML report to inflate (default tests/data/blastxml/blastp.xml)
# Environment: BUILD_DIR (default build-bench), a release build made here if needed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SIZE="${1:-300M}"
REPORT="${2:-$ROOT/../shared/corpus/blastplus/blastp_multiquery.txt}"
LEGACY="${3:-$ROOT/../shared/corpus/legacy/ecolitst.bls}"
XML="${4:-$ROOT/tests/data/blastxml/blastp.xml}"
BUILD="${BUILD_DIR:-$ROOT/build-bench}"
INFLATE="$ROOT/../shared/corpus/tools/inflate_report.py"
[ -f "$REPORT" ] || { echo "report not found: $REPORT" >&2; exit 1; }
[ -f "$LEGACY" ] || { echo "report not found: $LEGACY" >&2; exit 1; }
[ -f "$XML" ] || { echo "report not found: $XML" >&2; exit 1; }
[ -f "$INFLATE" ] || { echo "inflate_report.py not found: $INFLATE" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (apt-get install -y time)" >&2; exit 1; }

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DBUILD_TESTING=OFF -DSQ_BUILD_GUI=OFF >/dev/null
cmake --build "$BUILD" --target sequora-parse sq_bench_parse_throughput -j2 >/dev/null

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
BIG="$WORK/big.txt"
python3 "$INFLATE" "$REPORT" "$SIZE" "$BIG" 2>/dev/null
BYTES=$(stat -c %s "$BIG")
MB=$(awk -v b="$BYTES" 'BEGIN { printf "%.1f", b / 1e6 }')
cat "$BIG" >/dev/null # warm the page cache

# Runs a command under /usr/bin/time; sets WALL, CPU (user + system) and RSS (KB).
measure() {
    /usr/bin/time -f "%e %U %S %M" -o "$WORK/time" "$@" >"$WORK/out" 2>"$WORK/err" || {
        cat "$WORK/err" >&2
        exit 1
    }
    read -r WALL USER SYS RSS <"$WORK/time"
    CPU=$(awk -v u="$USER" -v s="$SYS" 'BEGIN { print u + s }')
}
rate() { awk -v mb="$MB" -v s="$1" 'BEGIN { printf "%.1f", (s > 0 ? mb / s : 0) }'; }

measure sh -c "cat '$BIG' >/dev/null"
CAT_RATE=$(rate "$WALL")

measure "$BUILD/bench/sq_bench_parse_throughput" "$BIG"
MEM_WALL=$WALL MEM_CPU=$CPU MEM_RSS=$RSS
MEM_ROWS=$(awk -F': ' '/memory_rows/ { print $2 }' "$WORK/out")

mkdir -p "$WORK/csv"
measure "$BUILD/src/cli/sequora-parse" --out-dir "$WORK/csv" "$BIG"
CSV_WALL=$WALL CSV_CPU=$CPU CSV_RSS=$RSS
CSV_FILES=$(find "$WORK/csv" -name '*.csv' | wc -l)

echo "report_mb: $MB"
echo "memory_rows: $MEM_ROWS"
echo "csv_files: $CSV_FILES"
echo "cat_mb_per_s: $CAT_RATE"
echo "memory_parse_mb_per_s: $(rate "$MEM_WALL")"
echo "memory_parse_cpu_mb_per_s: $(rate "$MEM_CPU")"
echo "csv_parse_mb_per_s: $(rate "$CSV_WALL")"
echo "csv_parse_cpu_mb_per_s: $(rate "$CSV_CPU")"
echo "memory_parse_to_cat_ratio: $(awk -v p="$(rate "$MEM_WALL")" -v c="$CAT_RATE" 'BEGIN { printf "%.3f", (c > 0 ? p / c : 0) }')"
echo "memory_parse_peak_rss_mb: $(awk -v k="$MEM_RSS" 'BEGIN { printf "%.1f", k / 1024 }')"
echo "memory_parse_rss_to_report_ratio: $(awk -v k="$MEM_RSS" -v b="$BYTES" 'BEGIN { printf "%.2f", k * 1024 / b }')"
echo "csv_parse_peak_rss_mb: $(awk -v k="$CSV_RSS" 'BEGIN { printf "%.1f", k / 1024 }')"

# The older-layout report: every per-query report of LEGACY (from one program line to the
# next) repeated in order until SIZE, the query name of pass N suffixed "_copyN".
LEGACY_BIG="$WORK/legacy.txt"
/usr/bin/python3 - "$LEGACY" "$SIZE" "$LEGACY_BIG" <<'PY'
import re, sys
units = {"": 1, "K": 1024, "M": 1024 ** 2, "G": 1024 ** 3}
number, unit = re.fullmatch(r"(\d+)([KMG]?)", sys.argv[2].upper()).groups()
target = int(number) * units[unit]
data = open(sys.argv[1], "rb").read()
starts = [m.start() for m in re.finditer(rb"^BLAST[A-Z]* \d", data, re.M)]
reports = [data[a:b] for a, b in zip(starts, starts[1:] + [len(data)])]
written = 0
with open(sys.argv[3], "wb") as out:
    copy = 0
    while written < target:
        for report in reports:
            text = report if copy == 0 else re.sub(rb"^(Query= *\S+)", rb"\g<1>_copy%d" % copy, report, count=1, flags=re.M)
            out.write(text)
            written += len(text)
        copy += 1
PY
LEGACY_BYTES=$(stat -c %s "$LEGACY_BIG")
MB=$(awk -v b="$LEGACY_BYTES" 'BEGIN { printf "%.1f", b / 1e6 }')
cat "$LEGACY_BIG" >/dev/null
mkdir -p "$WORK/legacy-csv"
measure "$BUILD/src/cli/sequora-parse" --conditions - --cutoff-identities 0 --cutoff-positives 0 \
    --out-dir "$WORK/legacy-csv" "$LEGACY_BIG"
echo "legacy_report_mb: $MB"
echo "legacy_csv_files: $(find "$WORK/legacy-csv" -name '*.csv' | wc -l)"
echo "legacy_csv_parse_mb_per_s: $(rate "$WALL")"
echo "legacy_csv_parse_cpu_mb_per_s: $(rate "$CPU")"
echo "legacy_csv_parse_peak_rss_mb: $(awk -v k="$RSS" 'BEGIN { printf "%.1f", k / 1024 }')"

# The XML report, read in multi-CSV mode keeping every row. The files of the runs above go
# first, so that this run does not pay for the memory they hold.
rm -rf "$WORK/csv" "$WORK/legacy-csv" "$BIG" "$LEGACY_BIG"
sync
XML_BIG="$WORK/big.xml"
/usr/bin/python3 "$ROOT/bench/inflate_xml.py" "$XML" "$SIZE" "$XML_BIG"
XML_BYTES=$(stat -c %s "$XML_BIG")
MB=$(awk -v b="$XML_BYTES" 'BEGIN { printf "%.1f", b / 1e6 }')
cat "$XML_BIG" >/dev/null
mkdir -p "$WORK/xml-csv"
measure "$BUILD/src/cli/sequora-parse" --conditions - --cutoff-identities 0 --cutoff-positives 0 \
    --out-dir "$WORK/xml-csv" "$XML_BIG"
echo "xml_report_mb: $MB"
echo "xml_csv_files: $(find "$WORK/xml-csv" -name '*.csv' | wc -l)"
echo "xml_csv_mb_per_s: $(rate "$WALL")"
echo "xml_csv_cpu_mb_per_s: $(rate "$CPU")"
echo "xml_csv_peak_rss_mb: $(awk -v k="$RSS" 'BEGIN { printf "%.1f", k / 1024 }')"
