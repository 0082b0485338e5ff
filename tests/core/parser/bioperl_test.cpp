// Reports read against an independent reader, BioPerl's Bio::SearchIO: the statistics of BLAST+
// reports (each query with hits, and each PSI-BLAST round, has its own Lambda, K, H and search
// space), and the HSPs of bl2seq reports.

#include "parsertesting.h"

#include <filesystem>
#include <sstream>

namespace sq::testing {
namespace {

// One line per result with hits: Lambda, K, H and the effective search space (gapped values).
constexpr const char* BioPerlScript = R"(
use Bio::SearchIO;
my $in = Bio::SearchIO->new(-format => 'blast', -file => $ARGV[0]);
while (my $r = $in->next_result) {
    next unless $r->num_hits;
    print join(' ', map { $r->get_statistic($_) // '-' }
               qw(lambda_gapped kappa_gapped entropy_gapped effectivespaceused)), "\n";
}
)";

std::string ourLine(const QueryStatistics& s)
{
    std::string space = "-";
    for (const StatisticPair& pair : s.pairs)
        if (pair.name == "Effective search space used:")
            space = pair.value;
    return s.lambda + " " + s.kappa + " " + s.entropy + " " + space;
}

class BioPerlStatistics : public ::testing::TestWithParam<const char*>
{
};

TEST_P(BioPerlStatistics, EachResultHasItsOwnFigures)
{
    if (RunProgram("perl", {"-MBio::SearchIO", "-e", "1"}).exitCode != 0)
        GTEST_SKIP() << "BioPerl (Debian package bioperl) is not installed";
    RegionalFormats = MakeFormats(FormatSettings{});
    SetColumnKeywords();
    MessageRecorder recorder;
    const std::string report = std::string(SQ_TEST_DATA_DIR) + "/blastplus/" + GetParam();
    ASSERT_EQ(parse(report), 0);
    std::vector<std::string> ours;
    for (const QueryStatistics& s : lastRecord().Report.Statistics)
        ours.push_back(ourLine(s));
    EXPECT_EQ(ours, perlLines(BioPerlScript, report));
}

INSTANTIATE_TEST_SUITE_P(Reports, BioPerlStatistics,
                         ::testing::Values("blastp_multiquery.txt", "blastn_multiquery.txt",
                                           "blastx_multiquery.txt", "tblastn_multiquery.txt",
                                           "megablast_multiquery.txt", "psiblast_3rounds.txt"));

// One line per HSP: the program, the subject's first word, bits, expect, identities and the
// spans on query and subject.
constexpr const char* BioPerlRowsScript = R"(
use Bio::SearchIO;
my $in = Bio::SearchIO->new(-format => 'blast', -file => $ARGV[0]);
while (my $r = $in->next_result) {
    while (my $h = $r->next_hit) {
        while (my $s = $h->next_hsp) {
            print join(' ', $r->algorithm, $h->name, $s->bits, $s->evalue,
                       $s->num_identical . '/' . $s->hsp_length,
                       $s->start('query') . '-' . $s->end('query'),
                       $s->start('hit') . '-' . $s->end('hit')), "\n";
        }
    }
}
)";

std::string ourRow(const std::string& program, const HspRow& r)
{
    const auto before = [](const std::string& text, char end) { return text.substr(0, text.find(end)); };
    return program + " " + before(r.SubjectName, ' ') + " " + before(r.ScoreText, ' ') + " " + r.ExpectText +
           " " + before(r.IdentitiesText, ' ') + " " + before(r.PositionQuery, ' ') + " " +
           before(r.PositionSubject, ' ');
}

class BioPerlRows : public ::testing::TestWithParam<const char*>
{
};

// bl2seq reports (two sequences compared, no database): every HSP as BioPerl reads it.
TEST_P(BioPerlRows, TwoSequencesGiveTheHspsBioPerlReads)
{
    if (RunProgram("perl", {"-MBio::SearchIO", "-e", "1"}).exitCode != 0)
        GTEST_SKIP() << "BioPerl (Debian package bioperl) is not installed";
    const std::string report = GetParam();
    const std::filesystem::path file = report.starts_with("legacy/")
                                           ? std::filesystem::path(SQ_SHARED_CORPUS_DIR) / report
                                           : std::filesystem::path(SQ_TEST_DATA_DIR) / report;
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "shared corpus not found: " << file;
    RegionalFormats = MakeFormats(FormatSettings{});
    SetColumnKeywords();
    MessageRecorder recorder;
    ParseOptions everyRow;
    everyRow.conditions = "-";
    everyRow.cutoffIdentities = everyRow.cutoffPositives = 0;
    ASSERT_EQ(parse(file.string(), everyRow), 0);
    const std::string program = lastRecord().Report.ProgramIndex == 3 ? "BLASTN" : "BLASTP";
    std::vector<std::string> ours;
    for (const HspRow& row : parsedRows())
        ours.push_back(ourRow(program, row));
    EXPECT_EQ(ours, perlLines(BioPerlRowsScript, file.string()));
}

INSTANTIATE_TEST_SUITE_P(Reports, BioPerlRows,
                         ::testing::Values("legacy/bl2seq.blastn", "legacy/bl2seq.out",
                                           "legacy/bl2seq+.blastn", "bl2seq/bl2seq_blastp.txt"));

} // namespace
} // namespace sq::testing
