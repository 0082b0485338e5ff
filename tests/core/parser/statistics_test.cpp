// Per-query statistics and PSI-BLAST rounds.

#include "parsertesting.h"
#include "reportbuilder.h"

#include <map>

namespace sq::testing {
namespace {

// Each test gets a fresh scratch folder and message recorder, and SetUp resets RegionalFormats to
// the defaults before every test. That matters because GroupedDatabaseFiguresStayWholeNumbers
// replaces the formats inside its loop, and without the reset the last setting it used would carry
// over into the next test.
class StatisticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }
    // Holds the report files each test writes and then parses by path.
    ScratchFolder folder;
    // Collects the messages shown during a parse; the failure tests read them through
    // recorder.messages.
    MessageRecorder recorder;
};

// The default spec already holds one query with hits, "query1 test", so pushing noHits makes a
// two-query report. Only one record comes back, so a query without rows gets no statistics record
// at all.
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
    const QueryStatistics& s = statistics[0];
    EXPECT_EQ(s.queryName, "query1 test");
    EXPECT_EQ(s.statId, 1);
    EXPECT_EQ(s.queryNumber, 1);
    EXPECT_EQ(s.iteration, 1);
    // These are the pairs of the default layout's final block, in report order. Unlike
    // NewerLayoutPairs, there is no "Effective search space used:" pair.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Matrix:", "BLOSUM62"},
        {"Gap Penalties:", "Existence: 11, Extension: 1"},
        {"Number of Sequences:", "2"},
        {"Database:", "testdb"},
        {"Posted date:", "Jan 1, 2024  10:00 AM"},
        {"Number of letters in database:", "1000"},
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

// The pairs every record of the BLAST+ layout gets from the final block, then its own one.
const std::vector<std::pair<std::string, std::string>> NewerLayoutPairs = {
    {"Matrix:", "BLOSUM62"},
    {"Gap Penalties:", "Existence: 11, Extension: 1"},
    {"Number of Sequences:", "2"},
    {"Database:", "testdb"},
    {"Posted date:", "Jan 1, 2024  10:00 AM"},
    {"Number of letters in database:", "1000"},
    {"Number of sequences in database:", "2"},
    {"Effective search space used:", "1000"}};

// Compares pairs by index, so both order and count must match. The ASSERT only leaves this helper,
// not the calling test; the query name is streamed so a failure shows which record differs.
void expectPairs(const QueryStatistics& s, const std::vector<std::pair<std::string, std::string>>& expected)
{
    ASSERT_EQ(s.pairs.size(), expected.size()) << s.queryName;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s.pairs[i].name, expected[i].first);
        EXPECT_EQ(s.pairs[i].value, expected[i].second);
    }
}

// Three queries in the BLAST+ layout: the second without hits; the third with its own gapped
// Lambda. The last query may have hits or not.
std::string newerThreeQueries(bool lastHasHits)
{
    // Three queries start from the spec's default query. Query 2 always loses its hits, and query
    // 3 does only when lastHasHits is false.
    ReportSpec spec;
    spec.layout = Layout::Newer;
    spec.queries.resize(3);
    spec.queries[1].name = "query2 test";
    spec.queries[1].hits.clear();
    spec.queries[2].name = "query3 test";
    if (!lastHasHits)
        spec.queries[2].hits.clear();
    std::string text = BuildReport(spec);
    // rfind picks the last Lambda/K line, which the tests expect to belong to query 3. The 13
    // characters are exactly "1.28    0.460", replaced by text of equal length, so nothing after
    // it shifts.
    text.replace(text.rfind("1.28    0.460"), 13, "1.11    0.333");
    return text;
}

// Query 2 has no rows and gets no record. Query 3 keeps queryNumber 3, its place in the report,
// while statId counts records, so it is 2. Both records carry the pairs from the final block.
TEST_F(StatisticsTest, NewerLayoutGivesEachQueryWithRowsItsOwnRecord)
{
    ASSERT_EQ(parse(folder.write("n.txt", newerThreeQueries(true))), 0);
    const auto& statistics = lastRecord().Report.Statistics;
    ASSERT_EQ(statistics.size(), 2u);
    EXPECT_EQ(statistics[0].queryName, "query1 test");
    EXPECT_EQ(statistics[0].queryNumber, 1);
    EXPECT_EQ(statistics[0].lambda, "1.28");
    EXPECT_EQ(statistics[0].kappa, "0.460");
    EXPECT_EQ(statistics[1].queryName, "query3 test");
    EXPECT_EQ(statistics[1].queryNumber, 3);
    EXPECT_EQ(statistics[1].statId, 2);
    EXPECT_EQ(statistics[1].lambda, "1.11");
    EXPECT_EQ(statistics[1].kappa, "0.333");
    for (const QueryStatistics& s : statistics)
        expectPairs(s, NewerLayoutPairs);
}

// With query 3 empty too, only query 1 gets a record, and it still receives the full pair list,
// including the search-space pair.
TEST_F(StatisticsTest, NewerLayoutLastQueryWithoutHitsStillFillsTheOthers)
{
    ASSERT_EQ(parse(folder.write("n.txt", newerThreeQueries(false))), 0);
    const auto& statistics = lastRecord().Report.Statistics;
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(statistics[0].queryName, "query1 test");
    expectPairs(statistics[0], NewerLayoutPairs);
}

// BLAST groups whole numbers by thousands; they stay whole whatever the decimal separator.
TEST_F(StatisticsTest, GroupedDatabaseFiguresStayWholeNumbers)
{
    // The "database: 1,000" pattern is exactly 15 characters, so the replace swaps the whole
    // figure for the larger grouped 15,422.
    std::string text = BuildReport(ReportSpec{});
    text.replace(text.find("database: 1,000"), 15, "database: 15,422");
    // The 22 characters cover the whole "Number of Sequences: 2" line head, which becomes a figure
    // with two group separators.
    text.replace(text.find("Number of Sequences: 2"), 22, "Number of Sequences: 1,234,567");
    const std::string file = folder.write("g.txt", text);
    // Four parses of the same file: each decimal separator paired with the other as thousand
    // separator, each with regional conversion off and on. The grouped figures must come out
    // without separators every time, while the comma inside the gap penalties text stays.
    for (const char decimal : {'.', ','}) {
        for (const std::uint8_t regional : {std::uint8_t{0}, std::uint8_t{1}}) {
            FormatSettings settings;
            settings.decimalSeparator = decimal;
            settings.thousandSeparator = decimal == '.' ? ',' : '.';
            RegionalFormats = MakeFormats(settings);
            ParseOptions options;
            options.regionalConversion = regional;
            ASSERT_EQ(parse(file, options), 0);
            // Looks pairs up by name so this test does not depend on their order.
            std::map<std::string, std::string> values;
            for (const StatisticPair& pair : lastRecord().Report.Statistics.at(0).pairs)
                values[pair.name] = pair.value;
            EXPECT_EQ(values["Number of letters in database:"], "15422") << decimal << int{regional};
            EXPECT_EQ(values["Number of Sequences:"], "1234567") << decimal << int{regional};
            EXPECT_EQ(values["Gap Penalties:"], "Existence: 11, Extension: 1");
        }
    }
}

TEST_F(StatisticsTest, WrappedDatabaseNameIsJoinedWithABlank)
{
    std::string text = BuildReport(ReportSpec{});
    // The header includes the following "2 sequences" line, so the replacement keeps the line that
    // ends the database block. Only the name itself is split over two lines.
    const std::string header = "Database: testdb\n           2 sequences";
    text.replace(text.find(header), header.size(),
                 "Database: All non-redundant GenBank CDS\ntranslations+PDB\n           2 sequences");
    ASSERT_EQ(parse(folder.write("w.txt", text)), 0);
    EXPECT_EQ(lastRecord().Report.DatabaseName, "All non-redundant GenBank CDS translations+PDB");
}

TEST_F(StatisticsTest, ValuesLineWithoutTrailingBlankLeavesEntropyEmpty)
{
    std::string text = BuildReport(ReportSpec{});
    // Removes the blank after the last value, "0.850 \n" (7 characters) becoming "0.850\n". Kappa
    // is still read, but entropy then comes back empty.
    text.replace(text.find("0.850 \n"), 7, "0.850\n");
    ASSERT_EQ(parse(folder.write("e.txt", text)), 0);
    ASSERT_EQ(lastRecord().Report.Statistics.size(), 1u);
    EXPECT_EQ(lastRecord().Report.Statistics[0].kappa, "0.460");
    EXPECT_EQ(lastRecord().Report.Statistics[0].entropy, "");
}

// 20/60 identities fall below the cutoff of 60, so the only row is dropped. The parse still
// succeeds, but the query no longer has rows and so gets no statistics record.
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
    // Builds one query under a "Results from round 1" heading, with two HSPs under its hit, then
    // copies those hits as round 2. The result is 4 rows and a single statistics block at the end.
    ReportSpec spec;
    spec.program = "BLASTP";
    spec.queries[0].roundHeading = "Results from round 1";
    spec.queries[0].hits[0].hsps.resize(2);
    std::string text = BuildReport(spec);
    // The first "\n>" opens the hit. The copy starts one character later so it begins at the ">".
    const std::size_t hit = text.find("\n>");
    // Round 2 goes in just before the statistics block, so the block follows the last round.
    const std::size_t stats = text.find("  Database: testdb\n    Posted");
    const std::string hits = text.substr(hit + 1, stats - hit - 1);
    text.insert(stats, "Results from round 2\n\n" + hits);
    return text;
}

// Rows keep their round, and BlastId keeps counting across rounds (the fourth row is 4). The
// single statistics block is given iteration 2, the last round read before it.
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
    // A report with three rounds of one query: 16, 14 and 13 rows.
    ASSERT_EQ(parse(std::string(SQ_TEST_DATA_DIR) + "/blastplus/psiblast_3rounds.txt"), 0);
    std::map<int, int> rowsPerRound;
    for (const HspRow& row : parsedRows())
        ++rowsPerRound[row.IterationNumber];
    EXPECT_EQ(rowsPerRound, (std::map<int, int>{{1, 16}, {2, 14}, {3, 13}}));
    EXPECT_EQ(lastRecord().Report.ProgramIndex, 2); // "PSIBLAST" reads as a protein search
    // The repeated header starts no new query; every round gets its own statistics record.
    for (const HspRow& row : parsedRows())
        ASSERT_EQ(row.QueryNumber, 1);
    // One record per round, all for query 1, each opening with "Matrix:". The kappa values show
    // that each round reads its own values.
    const auto& statistics = lastRecord().Report.Statistics;
    ASSERT_EQ(statistics.size(), 3u);
    for (std::size_t i = 0; i < statistics.size(); ++i) {
        EXPECT_EQ(statistics[i].queryNumber, 1);
        EXPECT_EQ(statistics[i].iteration, static_cast<int>(i) + 1);
        EXPECT_EQ(statistics[i].pairs.front().name, "Matrix:");
    }
    EXPECT_EQ(statistics[0].kappa, "0.0410");
    EXPECT_EQ(statistics[1].kappa, "0.0384");
    EXPECT_EQ(statistics[2].kappa, "0.0377");
}

// A second query after three rounds of the first: its round 1 starts a new query number.
TEST_F(StatisticsTest, NewerLayoutSecondQueryAfterRoundsGetsTheNextNumber)
{
    // Copies round 1 of the first query, from its heading through the line of the first "Effective
    // search space used:" after it, so the copy includes its own statistics.
    std::string text = readFile(std::string(SQ_TEST_DATA_DIR) + "/blastplus/psiblast_3rounds.txt");
    const std::size_t from = text.find("Results from round 1");
    const std::size_t to = text.find("\n", text.find("Effective search space used:", from)) + 1;
    std::string second = text.substr(from, to - from);
    const std::size_t header = second.find("Query= ");
    // Replaces the rest of the "Query= " line up to its line feed, so the copy reads as a
    // different query.
    second.replace(header, second.find('\n', header) - header, "Query= second query");
    // Inserts the copy after the line holding "Search has CONVERGED!", so it follows round 3 of
    // query 1. Its round 1 must then open query 2, with 16 rows and a fourth statistics record.
    text.insert(text.find("\n", text.find("Search has CONVERGED!")) + 1, "\n" + second);
    ASSERT_EQ(parse(folder.write("psi2.txt", text)), 0);
    std::map<int, std::map<int, int>> rowsPerQueryAndRound;
    for (const HspRow& row : parsedRows())
        ++rowsPerQueryAndRound[row.QueryNumber][row.IterationNumber];
    EXPECT_EQ(rowsPerQueryAndRound,
              (std::map<int, std::map<int, int>>{{1, {{1, 16}, {2, 14}, {3, 13}}}, {2, {{1, 16}}}}));
    ASSERT_EQ(lastRecord().Report.Statistics.size(), 4u);
    EXPECT_EQ(lastRecord().Report.Statistics[3].queryNumber, 2);
    EXPECT_EQ(lastRecord().Report.Statistics[3].pairs.front().name, "Matrix:");
}

// A round heading followed by hits belongs to its own query: the next query starts at round 1.
TEST_F(StatisticsTest, NextQueryAfterALaterRoundStartsAtRoundOne)
{
    // Takes the query section of a second BLASTP report, from its "Query=" line up to its
    // statistics block, and puts it before the statistics of the two-round report. That gives 5
    // rows; the last one is query 2, round 1, even though the row before it was round 2.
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
    EXPECT_EQ(rows[3].QueryNumber, 1);
    EXPECT_EQ(rows[4].QueryNumber, 2);
}

// The older heading style at the query header sets the round directly, so the single row gets
// iteration 3 without any round 1 or 2 before it.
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
    // The 20 characters are exactly "Results from round 2". A round that is not a number makes the
    // parse return 1 with message 7. The details name the file, query, subject and HSP 3, which is
    // the first HSP of the second round.
    text.replace(text.find("Results from round 2"), 20, "Results from round two");
    const std::string file = folder.write("bad.txt", text);
    ASSERT_EQ(parse(file), 1);
    expectMessage(recorder.messages, 7, "Parsing Iteration [1]", ScanOrigin,
                  "In " + file + ", query \"query1 test\", subject \"gi|42|ref|NP_7.1| actin\", HSP 3");
}

// Here the heading fails before any hit is read, so the details name only the file and the query.
TEST_F(StatisticsTest, IterationHeadingThatIsNoNumberFails)
{
    ReportSpec spec;
    spec.queries[0].roundHeading = "Results of PSI-Blast iteration x";
    const std::string file = folder.write("bad.txt", BuildReport(spec));
    ASSERT_EQ(parse(file), 1);
    expectMessage(recorder.messages, 7, "Parsing Iteration [0]", ScanOrigin,
                  "In " + file + ", query \"query1 test\"");
}

} // namespace
} // namespace sq::testing
