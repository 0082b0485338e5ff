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
# Identical database sequences stored once, their titles joined by Ctrl-A as in NCBI's
# non-redundant databases: XML joins them in Hit_def with " >" and each further full id.
python3 - <<'PY'
import random
r = random.Random(20240611)
aa = "ACDEFGHIKLMNPQRSTVWY"
def seq(n): return "".join(r.choice(aa) for _ in range(n))
def mutate(s, rate): return "".join(r.choice(aa) if r.random() < rate else c for c in s)
def wrap(s): return "\n".join(s[i:i + 60] for i in range(0, len(s), 60))
a, b, c = seq(180), seq(150), seq(120)
q = mutate(a[10:170], 0.15) + mutate(b[:60], 0.2)
with open("multi_db.fa", "w") as f:
    f.write(">gi|94252852|gb|AAB08900.1| hypothetical protein LOC100049155 [Xenopus laevis]\x01"
            "gi|94252853|gb|AAB08901.1| PREDICTED: similar to hypothetical protein [Xenopus tropicalis]\n"
            + wrap(a) + "\n")
    f.write(">XP_172447.1 kinase domain protein [Homo sapiens]\x01NP_118003.1 kinase domain protein, "
            "isoform 2 [Mus musculus]\x01sp|P31749.2|AKT1_HUMAN RecName: Full=RAC-alpha "
            "serine/threonine-protein kinase\n" + wrap(b) + "\n")
    f.write(">NP_001243.1 unrelated protein [Homo sapiens]\n" + wrap(c) + "\n")
with open("multi_query.fa", "w") as f:
    f.write(">query_1 chimeric test protein\n" + wrap(q) + "\n")
PY
makeblastdb -in multi_db.fa -dbtype prot -parse_seqids -title "multi-title proteins" -out db/multi >/dev/null
pair multititle blastp -query multi_query.fa -db db/multi
# the database date is when makeblastdb ran: pin it
sed -i -E 's/(Posted date: +)[A-Z][a-z]+ [0-9]{1,2}, [0-9]{4} +[0-9]{1,2}:[0-9]{2} [AP]M/\1Jun 1, 2024  10:00 AM/' "$OUT"/*.txt
