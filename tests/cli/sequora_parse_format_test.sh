#!/usr/bin/env bash
# The batch command's --format and --statistics end to end: file names, the table's shape in
# every format, and that real parsers read the files back.
# Usage: sequora_parse_format_test.sh SEQUORA_PARSE TEST_DATA_DIR
set -u
tool=$1
data=$2
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # name, condition result
    if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

report="$data/blastplus/blastp_multiquery.txt"

"$tool" --help > "$work/help.txt"
grep -q -- "--format FORMAT" "$work/help.txt" && grep -q -- "--statistics" "$work/help.txt" &&
    grep -q "Aligned Sequence" "$work/help.txt" && grep -q "xlsx-enhanced" "$work/help.txt"
check "--help documents --format, --statistics, the FASTA column and xlsx" $?

"$tool" --format docx "$report" 2> /dev/null
[ $? -eq 2 ]; check "an unknown format is a usage error" $?
"$tool" --statistics "$report" 2> /dev/null
[ $? -eq 2 ]; check "--statistics without --format is a usage error" $?

# The multi-CSV rows, for the row count of the single table (lines end with CR LF; a cell
# may hold a line feed).
crlf_lines() { grep -c $'\r$' "$@"; }
mkdir "$work/multi"
"$tool" --out-dir "$work/multi" "$report"
rows=$(($(cat "$work"/multi/*.csv | crlf_lines) - $(ls "$work"/multi/*.csv | wc -l)))

mkdir "$work/out"
for format in txt csv csv-semicolon xml html fasta; do
    rm -f "$work"/out/*
    if [ "$format" = fasta ]; then
        "$tool" --format "$format" --out-dir "$work/out" "$report"
    else
        "$tool" --format "$format" --statistics --out-dir "$work/out" "$report"
    fi
    check "--format $format exits 0" $?
    ext=${format%-semicolon}
    [ -f "$work/out/blastp_multiquery.txt-parsed.$ext" ]; check "--format $format writes REPORT-parsed.$ext" $?
    [ -z "$(ls "$work"/out/*-parsed-1.csv 2> /dev/null)" ]; check "--format $format writes no multi-CSV files" $?
    if [ "$format" != fasta ]; then
        [ -f "$work/out/blastp_multiquery.txt-statistics.$ext" ]
        check "--statistics writes REPORT-statistics.$ext" $?
    fi
    parsed="$work/out/blastp_multiquery.txt-parsed.$ext"
    case $format in
    csv)
        [ "$(($(crlf_lines "$parsed") - 1))" -eq "$rows" ]; check "the CSV table holds every row" $?
        head -c 12 "$parsed" | grep -q '^"","Query",'; check "the CSV table starts with the captions" $?
        head -c 40 "$work/out/blastp_multiquery.txt-statistics.csv" | grep -q '^"","Query","Iteration",'
        check "the statistics table has its columns" $? ;;
    csv-semicolon)
        head -c 12 "$parsed" | grep -q '^"";"Query";'; check "the semicolon CSV uses ;" $? ;;
    txt)
        [ "$(($(crlf_lines "$parsed") - 1))" -eq "$rows" ]; check "the text table holds every row" $? ;;
    xml)
        "$python" -c "import sys, xml.etree.ElementTree as E
r = E.parse(sys.argv[1]).getroot()
assert len(r) == int(sys.argv[2]) + 1, len(r)
assert r[1][0].tag == 'N.' and r[1][1].tag == 'Query'" "$parsed" "$rows"
        check "the XML file parses with every row" $? ;;
    html)
        "$python" -c "import sys
from html.parser import HTMLParser
class Rows(HTMLParser):
    rows = 0
    def handle_starttag(self, tag, attrs):
        self.rows += tag == 'tr'
p = Rows(); p.feed(open(sys.argv[1], encoding='latin-1').read())
assert p.rows == int(sys.argv[2]) + 1, p.rows" "$parsed" "$rows"
        check "the HTML file parses with every row" $? ;;
    fasta)
        [ "$(grep -c '^>' "$parsed")" -eq "$rows" ] && [ "$(crlf_lines "$parsed")" -eq $((2 * rows)) ]
        check "the FASTA file holds a header and a sequence per row" $? ;;
    esac
done

if "$python" -c "import xlrd" 2> /dev/null; then
    for format in xls xls-enhanced; do
        rm -f "$work"/out/*
        "$tool" --format "$format" --out-dir "$work/out" "$report"
        check "--format $format exits 0" $?
        "$python" -c "import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
assert book.sheet_by_index(0).nrows == int(sys.argv[2]) + 1" "$work/out/blastp_multiquery.txt-parsed.xls" "$rows"
        check "xlrd reads the --format $format workbook with every row" $?
    done
else
    echo "SKIPPED: the workbook checks need python3-xlrd"
fi

if "$python" -c "import openpyxl" 2> /dev/null; then
    "$tool" --format csv --out-dir "$work/multi" "$report"
    for format in xlsx xlsx-enhanced; do
        rm -f "$work"/out/*
        "$tool" --format "$format" --statistics --out-dir "$work/out" "$report"
        check "--format $format exits 0" $?
        [ -f "$work/out/blastp_multiquery.txt-statistics.xlsx" ]; check "--statistics writes REPORT-statistics.xlsx" $?
        "$python" -c "import sys, csv, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
rows = list(book.worksheets[0].iter_rows(values_only=True))
assert len(book.worksheets) == 1 and len(rows) == int(sys.argv[2]) + 1, len(rows)
captions = next(csv.reader(open(sys.argv[3], encoding='latin-1', newline='')))
assert [c or '' for c in rows[0]] == captions, rows[0]" \
            "$work/out/blastp_multiquery.txt-parsed.xlsx" "$rows" "$work/multi/blastp_multiquery.txt-parsed.csv"
        check "openpyxl reads the --format $format workbook with every row and the captions" $?
    done
else
    echo "SKIPPED: the xlsx checks need python3-openpyxl"
fi

rm -f "$work"/out/*
"$tool" --format xml --out-dir "$work/out" "$data/blastplus/blastp.html"
check "an HTML report is exported" $?
"$python" -c "import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])" "$work/out/blastp.html-parsed.xml"
check "its XML table parses" $?

# A folder where the table's file should go: its file cannot be written (a missing
# --out-dir is created, so it no longer serves here); --force lets the run try.
mkdir -p "$work/blocked/$(basename "$report")-parsed.csv"
"$tool" --format csv --force --out-dir "$work/blocked" "$report" 2> "$work/err.txt"
[ $? -eq 1 ]; check "an unwritable table fails the report" $?
grep -q "Rewrite: " "$work/err.txt"; check "its message names the step" $?

# --coverage: two more columns at the end, whole numbers; not without --format.
rm -f "$work"/out/*
"$tool" --coverage "$report" 2> /dev/null
[ $? -eq 2 ]; check "--coverage without --format is a usage error" $?
"$tool" --format csv --coverage --conditions - --cutoff-identities 0 --cutoff-positives 0 --out-dir "$work/out" \
    "$data/coverage/blastn_coverage.txt"
check "--coverage with --format csv" $?
"$python" - "$work/out/blastn_coverage.txt-parsed.csv" "$data/coverage/blastn_coverage.tsv" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="latin-1")))
assert rows[0][-2:] == ["Query Coverage HSP %", "Query Coverage Subject %"], rows[0][-2:]
position = rows[0].index("Position Query")
ours = {}
for row in rows[1:]:
    start, end = (int(x) for x in row[position].split(" ")[0].split("-"))
    ours[(row[rows[0].index("Query")].split(" ")[0], min(start, end), max(start, end))] = row[-2:]
for line in open(sys.argv[2]):
    f = line.split()
    key = (f[0], min(int(f[2]), int(f[3])), max(int(f[2]), int(f[3])))
    assert ours[key] == [f[9], f[8]], (key, ours[key], f[8:])
PY
check "its coverage columns agree with BLAST+ qcovhsp and qcovs" $?

# --graphics: one SVG per query with hits, numbered by the query's place in the report.
rm -f "$work"/out/*
"$tool" --graphics --conditions - --out-dir "$work/out" "$data/blastplus/blastn_multiquery.txt" 2> "$work/err.txt"
check "--graphics" $?
[ ! -s "$work/err.txt" ]; check "--graphics writes nothing to standard error" $?
ls "$work/out" | grep -- "-graphic-" | sort | tr '\n' ' ' > "$work/graphics.txt"
[ "$(cat "$work/graphics.txt")" = "blastn_multiquery.txt-graphic-1.svg blastn_multiquery.txt-graphic-2.svg blastn_multiquery.txt-graphic-4.svg " ]
check "one SVG per query with hits (query 3 has none)" $?
"$python" -c "
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
assert any(e.tag.endswith('}rect') for e in root.iter())" "$work/out/blastn_multiquery.txt-graphic-1.svg"
check "its SVG parses and holds bars" $?

# Files of an earlier run: refused (exit 2) unless --force; two reports writing the same names
# are refused before anything is written.
mkdir -p "$work/again" "$work/one" "$work/two"
"$tool" --format csv --statistics --out-dir "$work/again" "$report"
"$tool" --format csv --out-dir "$work/again" "$report" 2> "$work/err.txt"
[ $? -eq 2 ] && grep -q "blastp_multiquery.txt-parsed.csv" "$work/err.txt"; check "a second --format run is refused" $?
"$tool" --format csv --statistics --force --out-dir "$work/again" "$report"
[ $? -eq 0 ] && [ "$(ls -A "$work/again" | wc -l)" -eq 2 ]; check "--force replaces the tables" $?
cp "$report" "$work/one/r.txt"
cp "$report" "$work/two/r.txt"
rm -f "$work"/out/*
"$tool" --format xls --out-dir "$work/out" "$work/one/r.txt" "$work/two/r.txt" 2> "$work/err.txt"
[ $? -eq 2 ] && grep -q "r.txt-parsed.xls" "$work/err.txt" && [ -z "$(ls -A "$work/out")" ]
check "two reports writing the same table are refused" $?

# A full disk (a file size limit here) leaves no file, whatever writes it; a picture that does
# not fit is not kept either (the table before it is small enough).
for format in csv xls xlsx txt; do
    rm -rf "$work/full"
    (ulimit -f 4; "$tool" --format "$format" --out-dir "$work/full" "$report" 2> "$work/err.txt")
    [ $? -eq 1 ] && [ -z "$(ls -A "$work/full")" ] && grep -q "File too large\|Cannot write" "$work/err.txt"
    check "a full disk leaves no --format $format file" $?
done
rm -rf "$work/full"
(ulimit -f 19; "$tool" --format fasta --graphics --conditions - --out-dir "$work/full" \
    "$data/blastplus/blastn_multiquery.txt" 2> "$work/err.txt")
[ $? -eq 1 ] && grep -q "SaveToFile.SVG" "$work/err.txt" && [ -z "$(ls -A "$work/full" | grep '^\.')" ] &&
    "$python" -c "
import glob, sys, xml.etree.ElementTree as E
for name in glob.glob(sys.argv[1] + '/*.svg'):
    E.parse(name)" "$work/full"
check "a picture that does not fit is not kept" $?

# SIGTERM while the table is written leaves no file under any name.
"$python" - "$report" "$work/big/big.txt" <<'PY'
import os, sys
text = open(sys.argv[1], "rb").read()
head_end = text.index(b"\nQuery=") + 1
tail_start = text.rindex(b"\n  Database:") + 1
os.makedirs(os.path.dirname(sys.argv[2]), exist_ok=True)
with open(sys.argv[2], "wb") as out:
    out.write(text[:head_end] + text[head_end:tail_start] * 600 + text[tail_start:])
PY
for format in xml xls; do
    rm -rf "$work/stopped"
    "$tool" --format "$format" --conditions - --out-dir "$work/stopped" "$work/big/big.txt" 2> "$work/err.txt" &
    child=$!
    for _ in $(seq 1 1000); do
        [ -n "$(ls -A "$work/stopped" 2> /dev/null)" ] && break
        sleep 0.02
    done
    kill -TERM "$child"
    wait "$child"
    [ $? -eq 143 ] && [ -z "$(ls -A "$work/stopped")" ]; check "SIGTERM while --format $format writes leaves no file" $?
done

# -o: one table, without the row-number column; several reports in the order given, with a
# first column "Report" and the union of their columns; "-" is standard output, which then
# carries nothing but the table.
mkdir -p "$work/merged/tmp"
xml="$data/blastxml/megablast.xml"
"$tool" --format csv -o "$work/merged/all.csv" "$report" "$data/blastxml/megablast.txt" "$xml" > "$work/merged/out.txt" 2> "$work/err.txt"
[ $? -eq 0 ] && [ ! -s "$work/merged/out.txt" ] && grep -q "all.csv: .* rows of 3 reports" "$work/err.txt"
check "-o writes one table and its summary goes to standard error" $?
for one in "$report" "$data/blastxml/megablast.txt" "$xml"; do
    "$tool" --format csv -o - "$one" > "$work/merged/$(basename "$one").csv" 2> /dev/null
done
"$python" - "$work/merged" "$report" "$data/blastxml/megablast.txt" "$xml" <<'PY'
import csv, os, sys
folder, reports = sys.argv[1], sys.argv[2:]
read = lambda name: list(csv.reader(open(name, encoding="latin-1", newline="")))
merged = read(os.path.join(folder, "all.csv"))
assert merged[0][0] == "Report", merged[0][:2]
at = 1
for report in reports:
    single = read(os.path.join(folder, os.path.basename(report) + ".csv"))
    assert single[0][0] == "Query", single[0][:2]  # no row-number column
    for row in single[1:]:
        got = dict(zip(merged[0], merged[at]))
        assert got["Report"] == os.path.basename(report), (got["Report"], report)
        assert all(got[c] == v for c, v in zip(single[0], row)), at
        assert all(got[c] == "" for c in merged[0][1:] if c not in single[0]), at
        at += 1
assert at == len(merged), (at, len(merged))
PY
check "-o of three reports holds every row under the union of their columns" $?
"$tool" --format csv -o "$work/merged/all.csv" "$report" 2> /dev/null
[ $? -eq 2 ]; check "-o refuses an existing file without --force" $?
cp "$report" "$work/merged/r.txt"
"$tool" --format csv --force -o "$work/merged/r.txt" "$work/merged/r.txt" 2> /dev/null
[ $? -eq 2 ] && cmp -s "$report" "$work/merged/r.txt"; check "-o never replaces a report, even with --force" $?
"$tool" -o - "$report" 2> /dev/null
[ $? -eq 2 ]; check "-o without --format is a usage error" $?
"$tool" --format csv -o - "$data/blastplus/empty.txt" "$report" > "$work/merged/out.txt" 2> /dev/null
[ $? -eq 1 ] && [ ! -s "$work/merged/out.txt" ]; check "a failed report sends nothing to standard output" $?
TMPDIR="$work/merged/tmp" "$tool" --format csv --conditions - -o - "$work/big/big.txt" 2> /dev/null | head -n 1 > /dev/null
[ "${PIPESTATUS[0]}" -eq 141 ] && [ -z "$(ls -A "$work/merged/tmp")" ]; check "a reader that goes away leaves no file" $?
if "$python" -c "import openpyxl" 2> /dev/null; then
    "$tool" --format xlsx -o - "$report" 2> /dev/null | "$python" -c "import io, sys, openpyxl
rows = list(openpyxl.load_workbook(io.BytesIO(sys.stdin.buffer.read())).worksheets[0].iter_rows(values_only=True))
assert rows[0][0] == 'Query' and len(rows) == int(sys.argv[1]) + 1" "$rows"
    check "-o - sends a whole workbook down a pipe" $?
fi

# Out of memory: the catalogue's message with the advice, exit 1 and no file, never an abort.
# The limit is what a small report needs plus 20 MB; the table of a 30 MB report needs more.
# (AddressSanitizer reserves more address space than any such limit.)
inflate="$data/../../../shared/corpus/tools/inflate_report.py"
if ldd "$tool" | grep -q libasan || [ ! -f "$inflate" ]; then
    echo "SKIPPED: the out-of-memory check needs a build without AddressSanitizer and the corpus tools"
else
    base=60000
    until (ulimit -v $base; "$tool" --format csv --force --out-dir "$work/out" "$report" > /dev/null 2>&1); do
        base=$((base + 10000))
        [ $base -gt 1000000 ] && break
    done
fi
if [ "${base:-0}" -gt 0 ] && [ "$base" -le 1000000 ]; then
    "$python" "$inflate" "$report" 30M "$work/big/inflated.txt" 2> /dev/null
    rm -rf "$work/oom"
    (ulimit -v $((base + 20000)); "$tool" --format xlsx --conditions - --out-dir "$work/oom" "$work/big/inflated.txt" \
        2> "$work/err.txt")
    [ $? -eq 1 ] && [ -z "$(ls -A "$work/oom")" ] && grep -q "Out of Memory" "$work/err.txt" &&
        grep -q "Multi-CSV mode" "$work/err.txt"
    check "out of memory ends --format with the message, exit 1 and no file" $?
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
