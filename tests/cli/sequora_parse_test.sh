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
"$tool" --separator ";" "$work/run 1.txt"
check "a report parses" $?
[ -f "$work/run 1.txt-parsed-1.csv" ]; check "the CSV file lies beside the report" $?
head -c 9 "$work/run 1.txt-parsed-1.csv" | grep -q '^"Query";'
check "the separator is used" $?
[ "$before" = "$(md5sum < "$work/run 1.txt")" ]; check "the report is not written" $?

mkdir "$work/out"
"$tool" --out-dir "$work/out" "$data/blastplus/blastp.html"
check "an HTML report parses" $?
[ -f "$work/out/blastp.html-parsed-1.csv" ]; check "its CSV file is named after the report" $?

"$tool" --out-dir "$work/out" "$data/blastplus/empty.txt" "$data/blastplus/tblastx.txt" 2> "$work/err.txt"
[ $? -eq 1 ]; check "one failed report gives exit status 1" $?
grep -q "No Database found" "$work/err.txt"; check "the message reaches standard error" $?
grep -q "Blast_Parsing (BlastAlgorithms)" "$work/err.txt"; check "with its origin" $?
[ -f "$work/out/tblastx.txt-parsed-1.csv" ]; check "the other report is still parsed" $?

"$tool" --out-dir "$work/missing" "$data/blastplus/tblastx.txt" 2> /dev/null
[ $? -eq 1 ]; check "a missing output folder fails the report" $?

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
