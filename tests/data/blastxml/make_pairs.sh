#!/usr/bin/env bash
# Makes the text/XML report pairs of this folder: every search runs twice, once with the
# default text output and once with -outfmt 5, on sequences from synth_seqs.py.
#   make_pairs.sh PATH/TO/synth_seqs.py [OUT]
# Needs Debian's ncbi-blast+ and python3. One thread and fixed seeds: the output repeats.
set -euo pipefail
SYNTH="$1"
OUT="${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export BLASTDB_LMDB_MAP_SIZE=100000000
cd "$WORK"
python3 "$SYNTH" --seed 20240611 --out seqs --prot-families 5 --dna-families 4 --members 5
makeblastdb -in seqs/prot_db.fa -dbtype prot -title "synthetic protein families" -out db/prot >/dev/null
makeblastdb -in seqs/nt_db.fa -dbtype nucl -title "synthetic nucleotide families" -out db/nt -parse_seqids >/dev/null
makeblastdb -in seqs/tbx_db.fa -dbtype nucl -title "synthetic coding sequences" -out db/tbx >/dev/null
head3() { awk -v n="$1" '/^>/{k++} k<=n' "$2"; }
head3 3 seqs/prot_queries.fa > prot3.fa
head3 3 seqs/nt_queries.fa > nt3.fa
head3 2 seqs/cds_queries.fa > cds2.fa
head3 2 seqs/tbn_queries.fa > tbn2.fa
cp seqs/minus_subject.fa subject.fa
# pair NAME PROGRAM ARGS...: NAME.txt and NAME.xml
pair() {
  local name="$1"; shift
  "$@" -num_threads 1 -out "$OUT/$name.txt" 2>/dev/null
  "$@" -num_threads 1 -outfmt 5 -out "$OUT/$name.xml" 2>/dev/null
}
pair blastp blastp -query prot3.fa -db db/prot -evalue 0.001
pair blastn blastn -task blastn -query nt3.fa -db db/nt -evalue 0.001
pair megablast blastn -task megablast -query seqs/mb_queries.fa -db db/nt
pair blastn_minus blastn -task blastn -query seqs/minus_query.fa -subject subject.fa
pair blastx blastx -query cds2.fa -db db/prot -evalue 0.01
pair tblastn tblastn -query tbn2.fa -db db/nt -evalue 0.01
pair tblastx tblastx -query seqs/tbx_query.fa -db db/tbx -evalue 0.001
pair psiblast psiblast -query seqs/psi_query.fa -db db/prot -num_iterations 3
# the database date is when makeblastdb ran: pin it
sed -i -E 's/(Posted date: +)[A-Z][a-z]+ [0-9]{1,2}, [0-9]{4} +[0-9]{1,2}:[0-9]{2} [AP]M/\1Jun 1, 2024  10:00 AM/' "$OUT"/*.txt
