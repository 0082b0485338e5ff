#!/usr/bin/env bash
# The batch command end to end: exit codes, file names, messages on standard error.
# Usage: sequora_parse_test.sh SEQUORA_PARSE TEST_DATA_DIR
set -u
tool=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # name, condition result
    if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

"$tool" --help > "$work/help.txt"
check "--help exits 0" $?
grep -q -- "--out-dir DIR" "$work/help.txt"
check "--help names every option" $?

"$tool" --separator x "$data/blastplus/blastn_minus_strand.txt" 2> /dev/null
[ $? -eq 2 ]; check "a bad separator is a usage error" $?
"$tool" 2> /dev/null
[ $? -eq 2 ]; check "no report is a usage error" $?
"$tool" --cutoff-identities 101 "$data/blastplus/blastn_minus_strand.txt" 2> /dev/null
[ $? -eq 2 ]; check "a cut-off above 100 is a usage error" $?

cp "$data/blastplus/blastp_multiquery.txt" "$work/run 1.txt"
before=$(md5sum < "$work/run 1.txt")
"$tool" --separator ";" "$work/run 1.txt" > /dev/null
check "a report parses" $?
[ -f "$work/run 1.txt-parsed-1.csv" ]; check "the CSV file lies beside the report" $?
head -c 9 "$work/run 1.txt-parsed-1.csv" | grep -q '^"Query";'
check "the separator is used" $?
[ "$before" = "$(md5sum < "$work/run 1.txt")" ]; check "the report is not written" $?

mkdir "$work/out"
"$tool" --out-dir "$work/out" "$data/blastplus/blastp.html" > /dev/null
check "an HTML report parses" $?
[ -f "$work/out/blastp.html-parsed-1.csv" ]; check "its CSV file is named after the report" $?

# An XML report is known by its content: named *.html, it is no HTML report.
mkdir "$work/xml"
cp "$data/blastxml/megablast.txt" "$work/xml/search.txt"
cp "$data/blastxml/megablast.xml" "$work/xml/search.html"
"$tool" "$work/xml/search.txt" "$work/xml/search.html" > /dev/null
check "an XML report parses" $?
cmp -s "$work/xml/search.txt-parsed-1.csv" "$work/xml/search.html-parsed-1.csv"
check "an XML report gives the CSV file of its text report" $?
printf '<?xml version="1.0"?>\n<BlastOutput><BlastOutput_program>blastn</BlastOutput_program><Iteration>\n' > "$work/xml/cut.xml"
"$tool" "$work/xml/cut.xml" 2> "$work/xml/err.txt" > /dev/null
[ $? -eq 1 ] && grep -q "seems to be truncated" "$work/xml/err.txt"
check "a cut XML report fails and says it seems truncated" $?
# Cut in the middle of its fourth HSP: the three before it are kept when allowed.
/usr/bin/python3 - "$data/blastxml/blastp.xml" "$work/xml/cut4.xml" <<'PY'
import sys
text = open(sys.argv[1], "rb").read()
at = -1
for _ in range(4):
    at = text.index(b"<Hsp_qseq>", at + 1)
open(sys.argv[2], "wb").write(text[:at + 30])
PY
"$tool" --allow-truncated --conditions - --cutoff-identities 0 --cutoff-positives 0 "$work/xml/cut4.xml" \
    > "$work/out.txt" 2> "$work/xml/err.txt"
[ $? -eq 0 ] && grep -q "seems to be truncated" "$work/xml/err.txt" &&
    grep -q "^$work/xml/cut4.xml (cut off): 1 quer[a-z]*, 3 rows in cut4.xml-parsed-1.csv, " "$work/out.txt"
check "--allow-truncated keeps the complete HSPs of a cut XML report and marks it" $?
grep -q "Method" "$work/help.txt"
check "--help says what XML does not carry" $?

"$tool" --out-dir "$work/out" "$data/blastplus/empty.txt" "$data/blastplus/tblastx.txt" > /dev/null 2> "$work/err.txt"
[ $? -eq 1 ]; check "one failed report gives exit status 1" $?
grep -q "No Database found" "$work/err.txt"; check "the message reaches standard error" $?
grep -q "ParseReport (parser/parsedriver.cpp)" "$work/err.txt"; check "with its origin" $?
[ -f "$work/out/tblastx.txt-parsed-1.csv" ]; check "the other report is still parsed" $?

"$tool" --out-dir "$work/missing/deeper" "$data/blastplus/tblastx.txt" > /dev/null
check "a missing output folder is created" $?
[ -f "$work/missing/deeper/tblastx.txt-parsed-1.csv" ]; check "and receives the files" $?
touch "$work/plain-file"
for bad in "$work/plain-file" /proc/version; do
    "$tool" --out-dir "$bad" "$data/blastplus/tblastx.txt" 2> /dev/null
    [ $? -eq 2 ]; check "an unusable output folder is a usage error: $bad" $?
done

grep -q "65000 rows" "$work/help.txt" && grep -q "15,000,000 bytes" "$work/help.txt"
check "--help states both limits of a CSV file" $?

# Stale files: a second run refuses them, --force replaces them as one set.
mkdir "$work/stale"
cp "$data/blastplus/blastp_multiquery.txt" "$work/stale/r.txt"
printf '"old"\r\n' > "$work/stale/r.txt-parsed-7.csv"
"$tool" "$work/stale/r.txt" > /dev/null 2> "$work/err.txt"
[ $? -eq 2 ]; check "CSV files of an earlier run stop the call" $?
grep -q "r.txt-parsed-7.csv" "$work/err.txt"; check "the refusal names them" $?
[ ! -f "$work/stale/r.txt-parsed-1.csv" ]; check "nothing is parsed after the refusal" $?
"$tool" --force "$work/stale/r.txt" > "$work/out.txt"
check "--force parses" $?
[ "$(ls "$work/stale")" = "$(printf 'r.txt\nr.txt-parsed-1.csv')" ]; check "--force removed the older files" $?
grep -q "^$work/stale/r.txt: 5 queries, 14 rows in r.txt-parsed-1.csv, " "$work/out.txt"
check "one summary line per report" $?
"$tool" --force --cutoff-identities 100 "$work/stale/r.txt" > "$work/out.txt"
grep -q "r.txt: 5 queries, no row kept, no file written, " "$work/out.txt" && [ "$(ls "$work/stale")" = "r.txt" ]
check "a run that keeps no row says so and leaves no older file looking like its result" $?
"$tool" --quiet --force "$work/stale/r.txt" > "$work/out.txt"
[ ! -s "$work/out.txt" ]; check "--quiet silences the summary" $?

# Two reports of the same name would write the same files.
mkdir -p "$work/one" "$work/two" "$work/clash"
cp "$data/blastplus/tblastx.txt" "$work/one/r.txt"
cp "$data/blastplus/tblastx.txt" "$work/two/r.txt"
"$tool" --out-dir "$work/clash" "$work/one/r.txt" "$work/two/r.txt" 2> "$work/err.txt"
[ $? -eq 2 ]; check "same-name reports into one folder are refused" $?
grep -q "one/r.txt and .*two/r.txt" "$work/err.txt"; check "the refusal names the clash" $?
[ -z "$(ls "$work/clash")" ]; check "before parsing anything" $?

# Inputs that are not files are refused at once.
timeout 20 "$tool" --out-dir "$work/out" /dev/zero 2> "$work/err.txt"
[ $? -eq 1 ]; check "/dev/zero is refused" $?
grep -q "Not a regular file" "$work/err.txt"; check "with a message" $?
mkfifo "$work/pipe.html"
timeout 20 "$tool" --out-dir "$work/out" "$work/pipe.html" 2> /dev/null
[ $? -eq 1 ]; check "a pipe named like HTML is refused" $?

# A path that merely contains ".htm" is a text report.
mkdir "$work/dir.htm.d"
cp "$data/blastplus/tblastx.txt" "$work/dir.htm.d/x.HTM.txt"
"$tool" "$work/dir.htm.d/x.HTM.txt" > /dev/null
check "only the file's own extension makes HTML" $?

# A title that looks like a formula is written as text.
mkdir "$work/formula"
sed 's/^Query= .*/Query= =2+3*7/' "$data/blastplus/tblastx.txt" > "$work/formula/f.txt"
"$tool" --no-accessions "$work/formula/f.txt" > /dev/null
head -c 60 "$work/formula/f.txt-parsed-1.csv" | grep -q "^\"Query\"" \
    && sed -n 2p "$work/formula/f.txt-parsed-1.csv" | grep -q "^\"'=2+3\*7 "
check "a formula-looking query title gets an apostrophe" $?

# Messages: file names as they are, a long detail cut, the origin on its own line.
mkdir "$work/names"
printf 'BLASTP 2.2\n\nDatabase: x\n' > "$work/names/a \"quoted\", name.txt"
"$tool" "$work/names/a \"quoted\", name.txt" 2> "$work/err.txt"
grep -q "File: .*a \"quoted\", name.txt" "$work/err.txt"; check "messages name the file as it is" $?
[ "$(tail -n 1 "$work/err.txt")" = "  [ParseReport (parser/parsedriver.cpp)]" ]; check "the origin comes last, alone" $?
long=$(head -c 5000 /dev/zero | tr '\0' 'q')
printf 'BLASTN 2.2\n\nDatabase: x\n\nQuery= %s\n         (10 letters)\n\n>hit\n          Length = 10\n\n Score = x\nLambda\nMatrix: m\n' "$long" > "$work/names/long.txt"
"$tool" "$work/names/long.txt" 2> "$work/err.txt"
[ "$(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$work/err.txt")" -lt 400 ]
check "a long detail is cut" $?

# On a terminal of 60 columns the bar fits one line and ends it before a message.
if command -v script > /dev/null; then
    mkdir "$work/tty"
    cp "$data/blastplus/blastx_multiquery.txt" "$work/tty/a_report_name_far_longer_than_the_terminal_is_wide_at_all.txt"
    cp "$data/blastplus/empty.txt" "$work/tty/z.txt"
    script -q -c "stty cols 60; $tool --quiet $work/tty/a_report*.txt $work/tty/z.txt" /dev/null > "$work/tty.txt"
    /usr/bin/python3 - "$work/tty.txt" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
assert "100%" in text, text
bars = [part for part in re.split(r"[\r\n]+", text) if re.search(r"\[[#.]+\] +[0-9]+%", part)]
assert bars and all(len(bar) <= 59 for bar in bars), bars
assert re.search(r"\n\r?sequora-parse: An error", text), text
PY
    check "the progress bar fits the terminal and ends its line" $?
fi

# A run stopped by SIGTERM leaves only complete files.
/usr/bin/python3 - "$data/blastplus/blastp_multiquery.txt" "$work/big/big.txt" <<'PY'
import os, sys
text = open(sys.argv[1], "rb").read()
head_end = text.index(b"\nQuery=") + 1
tail_start = text.rindex(b"\n  Database:") + 1
body = text[head_end:tail_start]
os.makedirs(os.path.dirname(sys.argv[2]), exist_ok=True)
with open(sys.argv[2], "wb") as out:
    out.write(text[:head_end])
    for _ in range(2000):
        out.write(body)
    out.write(text[tail_start:])
PY
"$tool" --conditions - --cutoff-identities 0 --cutoff-positives 0 "$work/big/big.txt" > /dev/null 2> "$work/err.txt" &
child=$!
for _ in $(seq 1 600); do
    [ -f "$work/big/big.txt-parsed-1.csv" ] && break
    sleep 0.1
done
kill -TERM "$child"
wait "$child"
[ $? -eq 143 ]; check "SIGTERM ends with 143" $?
grep -q "stopped by SIGTERM: .*kept [1-9][0-9]* complete file" "$work/err.txt"; check "one line says what was kept" $?
[ -z "$(ls -A "$work/big" | grep '^\.')" ]; check "no unfinished file is left" $?
/usr/bin/python3 - "$work/big" <<'PY'
import csv, glob, sys
files = sorted(glob.glob(sys.argv[1] + "/big.txt-parsed-*.csv"))
assert files, "no complete file kept"
for name in files:
    data = open(name, "rb").read()
    assert data.endswith(b"\r\n"), name
    rows = list(csv.reader(data.decode("latin-1").splitlines(True)[:0] or open(name, newline="", encoding="latin-1")))
    assert all(len(row) == len(rows[0]) for row in rows), name
PY
check "the files kept are complete" $?

# A cut-off report: refused as before, or with --allow-truncated its complete HSPs, marked.
mkdir "$work/cut"
cp "$data/blastplus/blastn_multiquery_truncated.txt" "$work/cut/c.txt"
"$tool" "$work/cut/c.txt" > "$work/out.txt" 2> "$work/err.txt"
[ $? -eq 1 ] && grep -q "seems to be truncated" "$work/err.txt" && [ "$(ls "$work/cut")" = "c.txt" ]
check "a cut-off report fails without --allow-truncated" $?
"$tool" --allow-truncated --conditions - --cutoff-identities 0 --cutoff-positives 0 "$work/cut/c.txt" \
    > "$work/out.txt" 2> "$work/err.txt"
[ $? -eq 0 ] && grep -q "seems to be truncated" "$work/err.txt" &&
    grep -q "^$work/cut/c.txt (cut off): 4 queries, 20 rows in c.txt-parsed-1.csv, " "$work/out.txt"
check "--allow-truncated keeps the complete HSPs and marks the report" $?
grep -q -- "--allow-truncated" "$work/help.txt"
check "--help names --allow-truncated" $?

# Standard input: "-" is read through a private copy that goes at the end, also on SIGTERM;
# /dev/stdin writes into the current folder, never into /dev.
mkdir -p "$work/stdin/tmp"
(cd "$work/stdin" && TMPDIR="$work/stdin/tmp" "$tool" - < "$data/blastplus/blastp_multiquery.txt" > "$work/out.txt")
[ $? -eq 0 ] && grep -q "^standard input: 5 queries" "$work/out.txt" &&
    cmp -s "$work/stdin/stdin-parsed-1.csv" "$work/stale/r.txt-parsed-1.csv" && [ -z "$(ls -A "$work/stdin/tmp")" ]
check "- reads standard input into stdin-parsed-1.csv and removes its copy" $?
mkdir "$work/devstdin"
(cd "$work/devstdin" && "$tool" /dev/stdin < "$data/blastplus/blastp_multiquery.txt" > /dev/null)
[ $? -eq 0 ] && [ -f "$work/devstdin/stdin-parsed-1.csv" ] && [ -z "$(ls /dev | grep -- -parsed)" ]
check "/dev/stdin writes into the current folder, not into /dev" $?
"$tool" - - < /dev/null 2> /dev/null
[ $? -eq 2 ]; check "standard input given twice is a usage error" $?
mkfifo "$work/stdin/feed"
TMPDIR="$work/stdin/tmp" "$tool" --out-dir "$work/stdin/fed" - < "$work/stdin/feed" 2> /dev/null &
child=$!
exec 3> "$work/stdin/feed"
printf 'BLASTP 2.2\n' >&3
for _ in $(seq 1 500); do
    [ -n "$(ls -A "$work/stdin/tmp")" ] && break
    sleep 0.02
done
kill -TERM "$child"
wait "$child"
status=$?
exec 3>&-
[ $status -eq 143 ] && [ -z "$(ls -A "$work/stdin/tmp")" ]; check "SIGTERM removes the copy of standard input" $?

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
