// Per-query statistics and PSI-BLAST rounds.

#include "parsertesting.h"
#include "reportbuilder.h"

#include <map>

namespace sq::testing {
namespace {

class StatisticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Formato0 = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }
    ScratchFolder folder;
    MessageRecorder recorder;
};

TEST_F(StatisticsTest, QueryWithRowsGetsItsStatistics)
{
    ReportSpec spec;
    QuerySpec noHits;
    noHits.name = "empty one";
    noHits.hits.clear();
    spec.queries.push_back(noHits);
    ASSERT_EQ(parse(folder.write("s.txt", BuildReport(spec))), 0);
    const auto& statistics = lastRecord().Report.Statistics;
    ASSERT_EQ(statistics.size(), 1u);
    const Statis1& s = statistics[0];
    EXPECT_EQ(s.queryName, "query1 test");
    EXPECT_EQ(s.statId, 1);
    EXPECT_EQ(s.queryNumber, 1);
    EXPECT_EQ(s.iteration, 1);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Matrix:", "BLOSUM62"},
        {"Gap Penalties:", "Existence: 11, Extension: 1"},
        {"Number of Sequences:", "2"},
        {"Database:", "testdb"},
        {"Posted date:", "Jan 1, 2024  10:00 AM"},
        {"Number of letters in database:", "1,000"},
        {"Number of sequences in database:", "2"}};
    ASSERT_EQ(s.pairs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s.pairs[i].name, expected[i].first);
        EXPECT_EQ(s.pairs[i].value, expected[i].second);
    }
    EXPECT_EQ(s.lambda, "1.28"); // the gapped table, the second one
    EXPECT_EQ(s.kappa, "0.460");
    EXPECT_EQ(s.entropy, "0.850");
}

TEST_F(StatisticsTest, ValuesLineWithoutTrailingBlankLeavesEntropyEmpty)
{
    std::string text = BuildReport(ReportSpec{});
    text.replace(text.find("0.850 \n"), 7, "0.850\n");
    ASSERT_EQ(parse(folder.write("e.txt", text)), 0);
    ASSERT_EQ(lastRecord().Report.Statistics.size(), 1u);
    EXPECT_EQ(lastRecord().Report.Statistics[0].kappa, "0.460");
    EXPECT_EQ(lastRecord().Report.Statistics[0].entropy, "");
}

TEST_F(StatisticsTest, QueryWhoseRowsWereAllDroppedGetsNone)
{
    ReportSpec spec;
    spec.queries[0].hits[0].hsps[0].identities = "20/60 (33%)";
    ParseOptions options;
    options.cutoffIdentities = 60;
    ASSERT_EQ(parse(folder.write("d.txt", BuildReport(spec)), options), 0);
    EXPECT_TRUE(parsedRows().empty());
    EXPECT_TRUE(lastRecord().Report.Statistics.empty());
}

// A PSI-BLAST report: round 1 and round 2 of one query, statistics at the end.
std::string twoRounds()
{
    ReportSpec spec;
    spec.program = "BLASTP";
    spec.queries[0].roundHeading = "Results from round 1";
    spec.queries[0].hits[0].hsps.resize(2);
    std::string text = BuildReport(spec);
    const std::size_t hit = text.find("\n>");
    const std::size_t stats = text.find("  Database: testdb\n    Posted");
    const std::string hits = text.substr(hit + 1, stats - hit - 1);
    text.insert(stats, "Results from round 2\n\n" + hits);
    return text;
}

TEST_F(StatisticsTest, RowsCarryTheirRound)
{
    ASSERT_EQ(parse(folder.write("psi.txt", twoRounds())), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].IterationNumber, 1);
    EXPECT_EQ(rows[1].IterationNumber, 1);
    EXPECT_EQ(rows[2].IterationNumber, 2);
    EXPECT_EQ(rows[3].IterationNumber, 2);
    EXPECT_EQ(rows[3].BlastId, 4);
    ASSERT_EQ(lastRecord().Report.Statistics.size(), 1u);
    EXPECT_EQ(lastRecord().Report.Statistics[0].iteration, 2);
}

// BLAST+ writes "Results from round N" before a header that repeats the query for the round.
TEST_F(StatisticsTest, RoundHeadingBeforeTheRepeatedQueryHeader)
{
    ASSERT_EQ(parse(std::string(SQ_TEST_DATA_DIR) + "/blastplus/psiblast_3rounds.txt"), 0);
    std::map<int, int> rowsPerRound;
    for (const Blast_Rec0& row : parsedRows())
        ++rowsPerRound[row.IterationNumber];
    EXPECT_EQ(rowsPerRound, (std::map<int, int>{{1, 16}, {2, 14}, {3, 13}}));
    EXPECT_EQ(lastRecord().Report.ProgramIndex, 2); // "PSIBLAST" reads as a protein search
}

// A round heading followed by hits belongs to its own query: the next query starts at round 1.
TEST_F(StatisticsTest, NextQueryAfterALaterRoundStartsAtRoundOne)
{
    std::string text = twoRounds();
    ReportSpec second;
    second.program = "BLASTP";
    second.queries[0].name = "query2 test";
    const std::string other = BuildReport(second);
    const std::size_t from = other.find("\nQuery=");
    const std::size_t to = other.find("  Database: testdb\n    Posted");
    text.insert(text.find("  Database: testdb\n    Posted"), other.substr(from + 1, to - from - 1));
    ASSERT_EQ(parse(folder.write("psi2.txt", text)), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].IterationNumber, 2);
    EXPECT_EQ(rows[4].QueryName, "query2 test");
    EXPECT_EQ(rows[4].IterationNumber, 1);
}

TEST_F(StatisticsTest, IterationHeadingAtTheQueryHeader)
{
    ReportSpec spec;
    spec.queries[0].roundHeading = "Results of PSI-Blast iteration 3";
    ASSERT_EQ(parse(folder.write("it.txt", BuildReport(spec))), 0);
    ASSERT_EQ(parsedRows().size(), 1u);
    EXPECT_EQ(parsedRows()[0].IterationNumber, 3);
}

TEST_F(StatisticsTest, RoundThatIsNoNumberFails)
{
    std::string text = twoRounds();
    text.replace(text.find("Results from round 2"), 20, "Results from round two");
    const std::string file = folder.write("bad.txt", text);
    ASSERT_EQ(parse(file), 1);
    expectMessage(
        recorder.messages, 7, "Parsing Iteration [1]", "Blast_Parsing.Start_Parsing (BlastAlgorithms)",
        "FileBlast=[" + file + "]   Blast_ID=[3]   Query=[query1 test]   Subject=[gi|42|ref|NP_7.1| actin]");
}

TEST_F(StatisticsTest, IterationHeadingThatIsNoNumberFails)
{
    ReportSpec spec;
    spec.queries[0].roundHeading = "Results of PSI-Blast iteration x";
    const std::string file = folder.write("bad.txt", BuildReport(spec));
    ASSERT_EQ(parse(file), 1);
    expectMessage(recorder.messages, 7, "Parsing Iteration [0]", "Blast_Parsing (BlastAlgorithms)",
                  "FileBlast=[" + file + "]   Blast_ID=[1]   Query=[query1 test]   Subject=[]");
}

} // namespace
} // namespace sq::testing
