// Domain searches (RPS-BLAST, RPSTBLASTN, DELTA-BLAST) read against an independent reader,
// BioPerl's Bio::SearchIO: every HSP gives one row with the same names, score, expect,
// identities and positions; BioPerl leaves the frames of RPSTBLASTN alone, so those are read
// against the report's own "Frame =" lines.

#include "parsertesting.h"

#include <sstream>

namespace sq::testing {
namespace {

// One line per HSP: query and hit names, bits, expect, identities and both ranges.
constexpr const char* BioPerlScript = R"(
use Bio::SearchIO;
my $in = Bio::SearchIO->new(-format => 'blast', -file => $ARGV[0]);
while (my $r = $in->next_result) {
    while (my $h = $r->next_hit) {
        while (my $s = $h->next_hsp) {
            print join(' ', $r->query_name, $h->name, $s->bits, $s->evalue, $s->num_identical,
                       $s->query->start . '-' . $s->query->end, $s->hit->start . '-' . $s->hit->end),
                  "\n";
        }
    }
}
)";

std::string firstWord(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

// "1-120 (120)" -> "1-120"; BioPerl gives a range low to high whatever the strand.
std::string range(const std::string& position)
{
    const std::string span = firstWord(position);
    const std::size_t dash = span.find('-');
    const long a = std::stol(span.substr(0, dash));
    const long b = std::stol(span.substr(dash + 1));
    return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
}

// BioPerl writes an expect of "e-105" as "1e-105".
std::string expect(const std::string& text)
{
    return text.starts_with('e') ? "1" + text : text;
}

std::string ourLine(const HspRow& row)
{
    const std::string bits = firstWord(row.ScoreText);
    const std::string identical = row.IdentitiesText.substr(0, row.IdentitiesText.find('/'));
    return firstWord(row.QueryName) + " " + firstWord(row.SubjectName) + " " + bits + " " +
           expect(row.ExpectText) + " " + identical + " " + range(row.PositionQuery) + " " +
           range(row.PositionSubject);
}

// The frame of each HSP as the report writes it (" Frame = -2"), empty where it writes none.
std::vector<std::string> reportFrames(const std::string& report)
{
    std::istringstream text(readFile(report));
    std::vector<std::string> frames;
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with(" Score ="))
            frames.emplace_back();
        else if (line.starts_with(" Frame = ") && !frames.empty())
            frames.back() = line.substr(9);
    }
    return frames;
}

bool bioPerlInstalled()
{
    return RunProgram("perl", {"-MBio::SearchIO", "-e", "1"}).exitCode == 0;
}

class DomainSearchTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    MessageRecorder recorder;
};

TEST_P(DomainSearchTest, RowsAgreeWithBioPerl)
{
    if (!bioPerlInstalled())
        GTEST_SKIP() << "BioPerl (Debian package bioperl) is not installed";
    const std::string report = GetParam();
    if (!std::filesystem::exists(report))
        GTEST_SKIP() << "report not found: " << report;
    ASSERT_EQ(parse(report), 0);
    EXPECT_TRUE(recorder.messages.empty());
    std::vector<std::string> ours;
    std::vector<std::string> frames;
    for (const HspRow& row : parsedRows()) {
        ours.push_back(ourLine(row));
        frames.push_back(row.FrameText);
    }
    EXPECT_EQ(ours, perlLines(BioPerlScript, report));
    EXPECT_EQ(frames, reportFrames(report));
    // A report of queries without hits gives no row; the others give rows.
    EXPECT_EQ(ours.empty(), report.ends_with("rpsblast_no_hits.bls"));
}

INSTANTIATE_TEST_SUITE_P(Reports, DomainSearchTest,
                         ::testing::Values(std::string(SQ_TEST_DATA_DIR) + "/blastplus/rpsblast.txt",
                                           std::string(SQ_TEST_DATA_DIR) + "/blastplus/rpstblastn.txt",
                                           std::string(SQ_SHARED_CORPUS_DIR) +
                                               "/legacy/rpsblast_no_hits.bls"));

// Each domain-search heading is read as the search it resembles: RPS-BLAST and DELTA-BLAST as
// BLASTP, RPSTBLASTN as BLASTX; the heading stays the program line.
TEST(DomainSearchHeadings, ReadAsTheSearchTheyResemble)
{
    RegionalFormats = MakeFormats(FormatSettings{});
    SetColumnKeywords();
    ScratchFolder folder;
    const std::string protein = readFile(std::string(SQ_TEST_DATA_DIR) + "/blastplus/blastp_multiquery.txt");
    const std::string blastp = protein.substr(0, protein.find('\n'));
    ASSERT_TRUE(blastp.starts_with("BLASTP "));
    const struct
    {
        std::string heading;
        int programIndex;
    } cases[] = {{"RPSBLAST 2.12.0+", 2}, {"RPS-BLAST 2.2.18 [Mar-02-2008]", 2}, {"DELTABLAST 2.12.0+", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        MessageRecorder recorder;
        const std::string file = folder.write("report.txt", c.heading + protein.substr(blastp.size()));
        ASSERT_EQ(parse(file), 0);
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(lastRecord().Report.ProgramIndex, c.programIndex);
        EXPECT_EQ(lastRecord().Report.ProgramLine, c.heading);
        EXPECT_EQ(parsedRows().size(), 24u);
    }
    MessageRecorder recorder;
    ASSERT_EQ(parse(std::string(SQ_TEST_DATA_DIR) + "/blastplus/rpstblastn.txt"), 0);
    EXPECT_EQ(lastRecord().Report.ProgramIndex, 4);
}

} // namespace
} // namespace sq::testing
