// The statistics of BLAST+ reports read against an independent reader, BioPerl's Bio::SearchIO:
// each query with hits, and each PSI-BLAST round, has its own Lambda, K, H and search space.

#include "parsertesting.h"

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

} // namespace
} // namespace sq::testing
