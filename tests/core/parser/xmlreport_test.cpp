// BLAST XML reports: the rows and statistics of each XML report equal those of the text report
// of the same search on every column XML carries; malformed XML ends with a parse message.

#include "parsertesting.h"

#include "core/parser/xmlreport.h"

#include <tuple>

namespace sq::testing {
namespace {

// XML does not carry the masking that the text shows in the query as lowercase letters; it
// writes masked residues of a translated query (stops too) as X. Both rows lose the masking here.
void dropMasking(Blast_Rec0& xml, Blast_Rec0& text)
{
    for (auto [x, t] : {std::pair{&xml.QuerySequence, &text.QuerySequence},
                        std::pair{&xml.AlignmentText, &text.AlignmentText}}) {
        if (x->size() != t->size())
            continue;
        for (std::size_t i = 0; i < t->size(); ++i) {
            char& c = (*t)[i];
            const char upper = static_cast<char>(c - 'a' + 'A');
            if (c >= 'a' && c <= 'z' && ((*x)[i] == upper || (*x)[i] == 'X'))
                c = (*x)[i] = upper;
            else if (c == '*' && (*x)[i] == 'X')
                (*x)[i] = c;
        }
    }
}

// Every column of a row except the "Method" line, which XML does not carry.
auto columnsOf(const Blast_Rec0& r)
{
    return std::tie(r.LengthQuery, r.LengthSubject, r.ScoreText, r.ExpectText, r.IdentitiesText,
                    r.PositivesText, r.GapsText, r.FrameText, r.StrandText, r.PositionQuery,
                    r.PositionSubject, r.WarningLetters, r.QueryName, r.SubjectName, r.QueryAccNum,
                    r.SubjectAccNum, r.AlignmentText, r.QuerySequence, r.ConsensusSequence, r.SubjectSequence,
                    r.QueryNumber, r.IterationNumber, r.BlastId, r.InUse);
}

const std::vector<std::string> XmlStatistics = {
    "Number of letters in database:", "Number of sequences in database:", "Effective search space used:"};

std::string statisticValue(const Statis1& statistic, const std::string& name)
{
    for (const Statis0& pair : statistic.pairs)
        if (pair.name == name)
            return pair.value;
    return "(missing)";
}

std::string pairFile(const std::string& name)
{
    return std::string(SQ_TEST_DATA_DIR) + "/blastxml/" + name;
}

struct PairCase
{
    std::string name;
    std::string file;
    std::string conditions = "-";
    std::uint8_t cutoff = 0;
    std::uint8_t showRepeatedQueries = 1;
    std::uint8_t regionalConversion = 0;
    // A search against a subject file: its XML gives no database figures.
    bool databaseFigures = true;
};

void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmlPairTest : public ::testing::TestWithParam<PairCase>
{
protected:
    void SetUp() override
    {
        Formato0 = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    Blast_RecX parsed(const std::string& file)
    {
        const PairCase& c = GetParam();
        ParseOptions options;
        options.conditions = c.conditions;
        options.cutoffIdentities = c.cutoff;
        options.showRepeatedQueries = c.showRepeatedQueries;
        options.regionalConversion = c.regionalConversion;
        EXPECT_EQ(parse(file, options), 0) << file;
        return lastRecord();
    }

    MessageRecorder recorder;
};

TEST_P(XmlPairTest, RowsAndStatisticsMatchTheTextReport)
{
    const Blast_RecX text = parsed(pairFile(GetParam().file + ".txt"));
    const Blast_RecX xml = parsed(pairFile(GetParam().file + ".xml"));
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(xml.Report.ProgramIndex, text.Report.ProgramIndex);
    EXPECT_EQ(xml.Report.ProgramLine, text.Report.ProgramLine);
    ASSERT_GT(text.Rows.size(), 1u);
    ASSERT_EQ(xml.Rows.size(), text.Rows.size());
    for (std::size_t i = 1; i < text.Rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        Blast_Rec0 xmlRow = xml.Rows[i];
        Blast_Rec0 textRow = text.Rows[i];
        dropMasking(xmlRow, textRow);
        EXPECT_EQ(columnsOf(xmlRow), columnsOf(textRow));
        EXPECT_TRUE(xml.Rows[i].MethodText.empty());
    }
    const auto& expected = text.Report.Statistics;
    const auto& actual = xml.Report.Statistics;
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("statistics " + std::to_string(i));
        EXPECT_EQ(std::tie(actual[i].queryName, actual[i].statId, actual[i].queryNumber, actual[i].iteration,
                           actual[i].lambda, actual[i].kappa, actual[i].entropy),
                  std::tie(expected[i].queryName, expected[i].statId, expected[i].queryNumber,
                           expected[i].iteration, expected[i].lambda, expected[i].kappa,
                           expected[i].entropy));
        for (const std::string& name : XmlStatistics) {
            if (GetParam().databaseFigures || name == XmlStatistics.back()) {
                EXPECT_EQ(statisticValue(actual[i], name), statisticValue(expected[i], name)) << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, XmlPairTest,
    ::testing::Values(PairCase{"Blastp", "blastp"}, PairCase{"Blastn", "blastn"},
                      PairCase{"Megablast", "megablast"},
                      PairCase{"BlastnMinusStrand", "blastn_minus", "-", 0, 1, 0, false},
                      PairCase{"Blastx", "blastx"}, PairCase{"Tblastn", "tblastn"},
                      PairCase{"Tblastx", "tblastx"}, PairCase{"PsiblastRounds", "psiblast"},
                      // Conditions, cut-offs, repeated names and the regional format act alike.
                      PairCase{"BlastpOptions", "blastp", "LIE", 80, 0, 1},
                      PairCase{"BlastxOptions", "blastx", "LIEF", 70, 0, 0}),
    [](const ::testing::TestParamInfo<PairCase>& param) { return param.param.name; });

} // namespace
} // namespace sq::testing
