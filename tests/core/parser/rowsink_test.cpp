// A parse with a row sink hands over exactly the rows a parse without one keeps, and keeps only
// the first of them in its record; everything else in the record stays the same.

#include "parsertesting.h"

#include <tuple>

namespace sq::testing {
namespace {

// Copies every row it is handed, in the order handed over.
class CollectingSink final : public ParsedRowSink
{
public:
    void takeRow(const HspRow& row) override { rows.push_back(row); }
    std::vector<HspRow> rows;
};

// Ties references to every row field, including BlastId and InUse, which rowFields leaves out, so
// one EXPECT_EQ compares rows whole.
auto fieldsOf(const HspRow& r)
{
    return std::tie(r.LengthQuery, r.LengthSubject, r.ScoreText, r.ExpectText, r.IdentitiesText,
                    r.PositivesText, r.GapsText, r.FrameText, r.StrandText, r.PositionQuery,
                    r.PositionSubject, r.WarningLetters, r.QueryName, r.SubjectName, r.QueryAccNum,
                    r.SubjectAccNum, r.MethodText, r.AlignmentText, r.QuerySequence, r.ConsensusSequence,
                    r.SubjectSequence, r.QueryNumber, r.IterationNumber, r.BlastId, r.InUse);
}

// Every statistics field except pairs, which the test compares one by one.
auto fieldsOf(const QueryStatistics& s)
{
    return std::tie(s.queryName, s.statId, s.queryNumber, s.iteration, s.lambda, s.kappa, s.entropy);
}

// A report under the blastplus test data and the options used for both of its parses.
struct SinkCase
{
    std::string name;
    std::string report;
    std::string conditions;
    std::uint8_t showRepeatedQueries;
    std::uint8_t extractAccessions;
    std::uint8_t regionalConversion;
};

class RowSinkTest : public ::testing::TestWithParam<SinkCase>
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    // Both parses use the same file and options, so the sink is the only difference between them.
    std::uint8_t parseWith(ParsedRowSink* sink)
    {
        const SinkCase& c = GetParam();
        const std::string file = std::string(SQ_TEST_DATA_DIR) + "/blastplus/" + c.report;
        ParseOptions options;
        options.conditions = c.conditions;
        options.showRepeatedQueries = c.showRepeatedQueries;
        options.extractAccessions = c.extractAccessions;
        options.regionalConversion = c.regionalConversion;
        return parse(file, options, {}, sink);
    }

    MessageRecorder recorder;
};

TEST_P(RowSinkTest, SinkTakesTheKeptRowsAndTheRecordKeepsTheFirst)
{
    ASSERT_EQ(parseWith(nullptr), 0);
    const std::vector<HspRow> kept = parsedRows();
    // A copy is needed because the second parse overwrites the static lastRecord().
    const ParseRecord whole = lastRecord();
    CollectingSink sink;
    ASSERT_EQ(parseWith(&sink), 0);
    EXPECT_TRUE(recorder.messages.empty());
    // At least two kept rows are needed, or "the record keeps only the first" could not be told
    // apart from keeping all of them.
    ASSERT_GT(kept.size(), 1u);

    ASSERT_EQ(sink.rows.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fieldsOf(sink.rows[i]), fieldsOf(kept[i]));
    }
    const ParseRecord& streamed = lastRecord();
    // With a sink the record holds its element 0 plus the first kept row.
    ASSERT_EQ(streamed.Rows.size(), 2u);
    EXPECT_EQ(fieldsOf(streamed.Rows[1]), fieldsOf(kept[0]));
    EXPECT_EQ(fieldsOf(streamed.Rows[0]), fieldsOf(whole.Rows[0]));

    const auto& expected = whole.Report.Statistics;
    const auto& actual = streamed.Report.Statistics;
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fieldsOf(actual[i]), fieldsOf(expected[i]));
        ASSERT_EQ(actual[i].pairs.size(), expected[i].pairs.size());
        for (std::size_t p = 0; p < expected[i].pairs.size(); ++p)
            EXPECT_EQ(std::tie(actual[i].pairs[p].name, actual[i].pairs[p].value),
                      std::tie(expected[i].pairs[p].name, expected[i].pairs[p].value));
    }
}

// The cases cover repeated names on and off, accession extraction, regional conversion, several
// rounds, and the "LIE" conditions filter.
INSTANTIATE_TEST_SUITE_P(
    Reports, RowSinkTest,
    ::testing::Values(SinkCase{"BlastnMultiquery", "blastn_multiquery.txt", "-", 1, 1, 0},
                      SinkCase{"BlastpNoRepeatsRegional", "blastp_multiquery.txt", "-", 0, 1, 1},
                      SinkCase{"PsiblastRounds", "psiblast_3rounds.txt", "-", 1, 0, 0},
                      SinkCase{"TblastnConditions", "tblastn_multiquery.txt", "LIE", 0, 1, 0}),
    [](const ::testing::TestParamInfo<SinkCase>& param) { return param.param.name; });

// A failed parse hands rows over as it goes, but its record ends empty as without a sink.
TEST(RowSinkFailure, FailedParseEmptiesTheRecord)
{
    MessageRecorder recorder;
    RegionalFormats = MakeFormats(FormatSettings{});
    SetColumnKeywords();
    ScratchFolder folder;
    std::string text = readFile(std::string(SQ_TEST_DATA_DIR) + "/blastplus/blastn_multiquery.txt");
    // Breaking the last subject label makes the parse fail only after earlier HSPs have already
    // gone to the sink.
    const std::size_t last = text.rfind("\nSbjct  ");
    ASSERT_NE(last, std::string::npos);
    // 8 is the length of "\nSbjct  ", so only the label changes.
    text.replace(last, 8, "\nSbjXX  ");
    CollectingSink sink;
    const std::uint8_t result = parse(folder.write("broken.txt", text), {}, {}, &sink);
    ASSERT_EQ(result, 1);
    EXPECT_FALSE(sink.rows.empty());
    EXPECT_TRUE(lastRecord().Rows.empty());
    EXPECT_TRUE(lastRecord().Report.Statistics.empty());
}

} // namespace
} // namespace sq::testing
